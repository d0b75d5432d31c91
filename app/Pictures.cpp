#include "app/Pictures.h"

#include "app/BackKey.h"
#include "app/GalleryTour.h"
#include "app/ScratchFolder.h"
#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/draw/ScreenCapture.h"
#include "engine/log/Debug.h"
#include "engine/render/gpu/HeadlessRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/window/AudioDevice.h"
#include "engine/window/GameWindow.h"
#include "mediation/common/SceneNames.h"
#include "platform/ads/AdPlatform.h"
#include "platform/ads/FullScreenShow.h"
#include "platform/vehicle/CarShapes.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <utility>

namespace app {

namespace {

// The full-screen ad on screen, as a card over the game: the simulated networks draw nothing of their own.
void ad_card(engine::SceneShapes::Frame& frame) {
    const platform::FullScreenShow* show = platform::AdPlatform::current().showing();
    // A show that has not opened yet, has ended or is away adds no card.
    if (show != nullptr && show->opened() && !show->ended() && !show->away()) {
        frame.cards.push_back(
            {std::string(platform::format_name(show->format())) + " ad",
             std::string(platform::network_name(show->network())) + " network, unit " + show->unit()});
    }
}

std::vector<engine::SceneShapes::Source> shape_sources() {
    return {CarShapes::add, ad_card};
}

// The renderer of a headless run, or nothing (logged) where no OpenGL context can be made: captures then
// fall back to plain pictures.
std::shared_ptr<void> headless_renderer() {
    std::string error;
    std::shared_ptr<engine::HeadlessRenderer> renderer =
        engine::HeadlessRenderer::attach(shape_sources(), error);
    if (!renderer) {
        engine::Debug::LogError("No renderer: " + error);
    }
    return renderer;
}

std::string numbered(int n) {
    char name[32];
    // The zero padding keeps the files in order when sorted by name, up to 99999: 7 gives
    // "frame-00007.png". The buffer has room for any int.
    std::snprintf(name, sizeof name, "frame-%05d.png", n);
    return name;
}

// Keeps the renderer until the run ends, and takes the frame hook away with it.
std::shared_ptr<void> with_hook(engine::Process& process, engine::FrameHooks::Id hook,
                                std::shared_ptr<void> renderer) {
    // A shared_ptr built with a deleter runs it even when the pointer is null, so the hook is
    // removed in a run without a renderer too. The process is held by reference and must outlive
    // the returned pointer.
    return std::shared_ptr<void>(renderer.get(), [renderer, hook, &process](void*) mutable {
        process.hooks().before_update.remove(hook);
        renderer.reset();
    });
}

} // namespace

void render_frames(RunOptions& options, std::filesystem::path dir, double every) {
    options.attach = [dir = std::move(dir), every](engine::Process& process) -> std::shared_ptr<void> {
        // The command line has checked the folder; a failure now shows as each picture's failed write.
        std::error_code ignored;
        std::filesystem::create_directories(dir, ignored);
        auto renderer = headless_renderer();
        auto next = std::make_shared<double>(0.0);
        auto count = std::make_shared<int>(0);
        const auto hook = process.hooks().before_update.add([dir, every, next, count] {
            if (engine::Time::time() + 1e-9 >= *next) {
                engine::ScreenCapture::CaptureScreenshot((dir / numbered(++*count)).string(), 1);
                *next += every;
            }
        });
        return with_hook(process, hook, std::move(renderer));
    };
}

int run_gallery(RunOptions options, const std::filesystem::path& dir, std::ostream& out) {
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    // the tour is a first launch, whatever the player's own folder holds
    const auto scratch = ScratchFolder::make("velmora-gallery");
    if (!scratch) {
        out << "velmora: no data folder for the gallery in the temporary folder\n";
        return 1;
    }
    options.process.data_dir = scratch->path();
    GalleryTour tour(dir, out);
    const int code = tour.play(options, [] { return headless_renderer(); });
    for (const std::string& file : tour.missing()) {
        out << "[gallery] not reached: " << file << "\n";
    }
    return code == 0 && tour.missing().empty() && tour.unread().empty() ? 0 : 1;
}

int play_in_window(RunOptions options, std::ostream& out) {
    auto window = std::make_shared<std::unique_ptr<engine::GameWindow>>();
    bool failed = false;
    options.bot_plays = false;
    options.until_scene.clear();
    options.max_seconds = 1e12;
    options.attach = [window, &failed, &out](engine::Process& process) -> std::shared_ptr<void> {
        std::string error;
        *window = engine::GameWindow::open(process, 1280, 720, shape_sources(), error);
        if (!*window) {
            out << "velmora: " << error << "\n";
            failed = true;
        }
        // a machine without sound still plays, silently
        std::shared_ptr<engine::AudioDevice> speakers;
        if (*window && !(speakers = engine::AudioDevice::open(process, error))) {
            out << "velmora: " << error << "\n";
        }
        const auto back = process.hooks().before_update.add([] {
            if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
                BackKey::press();
            }
        });
        return std::shared_ptr<void>(window.get(), [window, back, speakers, &process](void*) mutable {
            process.hooks().before_update.remove(back);
            speakers.reset(); // before the window ends the desktop's session
            window->reset();
        });
    };
    auto deadline = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
    options.before_frame = [window, deadline] {
        if (!*window || !(*window)->pump()) {
            return false;
        }
        // the display's rate paces the frames even where swapping does not wait for it
        *deadline += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>((*window)->refresh_seconds()));
        std::this_thread::sleep_until(*deadline);
        *deadline = std::max(*deadline, std::chrono::steady_clock::now());
        return true;
    };
    const int code = run(std::move(options), out);
    return failed ? 1 : code;
}

} // namespace app
