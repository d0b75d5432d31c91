/*
 * Runs one launch frame by frame until a goal, a limit or a callback ends it. Level runs are
 * handed on before any process is built. Otherwise the process comes first, as the ad world, the
 * scene listener, the attached object and the bot all work on it; each turn then steps the game,
 * lets the bot act and reports. The closing lines read the game's state while the process still
 * lives.
 */
#include "app/Runner.h"

#include "app/LevelRun.h"
#include "app/Reporter.h"
#include "content/scenes/BuildSettings.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/save/Data_Utility.h"
#include "platform/ads/AdPlatform.h"

#include <cstdlib>

namespace app {

std::filesystem::path default_data_dir() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "velmora";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "velmora";
    }
    // Relative, so it depends on the working directory.
    return "velmora-data";
}

int run(RunOptions options, std::ostream& out) {
    if (options.level) {
        return run_levels(options, out);
    }
    options.process.scenes = content::build_list();
    out << "velmora: data folder " << options.process.data_dir.string() << "\n";
    engine::Process process(options.process);
    // Options without a world get a default AdWorld.
    platform::AdPlatform::current().set_world(options.ad_world.value_or(platform::AdWorld{}));
    engine::SceneManager::add_sceneLoaded([&out](const engine::Scene& scene) {
        out << "[scene] " << scene.name() << " (build index " << scene.buildIndex() << ")\n";
    });

    std::shared_ptr<void> attached = options.attach ? options.attach(process) : nullptr;
    Bot bot(options.player);
    Reporter reporter(out, options.verbose);
    // Needs at least one frame, so the scene active before the first step doesn't end the run.
    auto reached = [&options] {
        return !options.until_scene.empty() && engine::Time::frameCount() > 0 &&
               engine::SceneManager::GetActiveScene().name() == options.until_scene;
    };
    auto out_of_frames = [&options] {
        return options.max_frames > 0 && engine::Time::frameCount() >= options.max_frames;
    };
    // The limits are tested before a frame: with max_frames 100 the loop ends once the count is
    // 100.
    while (!reached() && !out_of_frames() && engine::Time::time() < options.max_seconds &&
           !process.device().quit_requested) {
        if (options.before_frame && !options.before_frame()) {
            break;
        }
        process.step();
        // The bot acts on the frame just stepped, so its taps take effect from there on.
        if (auto action = options.bot_plays ? bot.play_frame() : std::nullopt) {
            out << "[player] " << *action << "\n";
        }
        reporter.report();
        if (options.stop && options.stop()) {
            break;
        }
    }

    out << "velmora: " << (reached() ? "reached" : "stopped in") << " scene \""
        << engine::SceneManager::GetActiveScene().name() << "\" after " << engine::Time::frameCount()
        << " frames, " << engine::Time::time() << " s of game time\n";
    out << "velmora: coins " << Data_Utility::statics.Total_Cash << "\n";
    reporter.close();
    // Lets go of the renderer or window while `process`, which it was made from, still exists.
    attached.reset();
    // Running out of time or frames before the wanted scene gives 1.
    return options.until_scene.empty() || reached() ? 0 : 1;
}

} // namespace app
