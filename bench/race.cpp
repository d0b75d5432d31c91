// A race, engine and game together: the cost and heap allocations of a steady race frame, and how fast a
// whole level plays headless.
#include "app/LevelRun.h"
#include "app/Runner.h"
#include "bench/CountingAllocator.h"
#include "content/ContentData.h"
#include "content/scenes/BuildSettings.h"
#include "content/scenes/Track.h"
#include "engine/core/Engine.h"
#include "engine/ui/UIFinder.h"
#include "game/menu/Classic_mode_selection.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"
#include "game/race/Game_Manager.h"
#include "platform/vehicle/MobileButtons.h"
#include "tests/support/TestProcess.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

// Career level 7: the player's car and all three opponents on the track.
constexpr int kLevel = 7;

content::Track track_of(bool career, int index) {
    return *content::ContentData::embedded()->track(content::track_name(career, index));
}

// The level set up and started as the menus and the objective panel would, then a few seconds of driving.
void BM_RaceFrame(benchmark::State& state) {
    content::install_hooks(); // as the launch does
    engine::ProcessOptions options;
    options.scenes = content::build_list();
    engine::TestProcess p(options);
    engine::Prefs::SetInt(kModeIndexKey, 2);
    engine::Prefs::SetInt(kCarrerLvlNoKey, kLevel);
    engine::Prefs::SetInt(kLevelNumberKey, kLevel + 1);
    Menu_Manager::statics.modeSelectionInt = 1;
    engine::SceneManager::LoadScene("Classic_Mode");
    p->run_seconds(1);
    engine::UIFinder::FindButton("objective_" + std::to_string(kLevel) + "/start")->Click();
    Game_Manager& hub = *Game_Manager::statics.instance;
    p->run_until([&] { return hub.player_car()->engineRunning; }, 60 * 20);

    const content::Track track = track_of(true, kLevel);
    driver::PlayerDriver player(driver::PlayerDriver::Style::Bot, 1);
    app::set_up_driver(player, track);
    auto frame = [&] {
        player.step(*hub.player_car(), *MobileButtons::statics.instance);
        p->step();
    };
    for (int i = 0; i < 120; ++i) {
        frame();
    }
    long frames = 0;
    const long before = bench::allocations.load();
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
    state.counters["still_racing"] = hub.current_Status == Game_Manager::GameStatus::Game_Play ? 1 : 0;
}
// 20 s of racing: the lap is not over yet.
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// A two-lap opponent race from the launch to its end dialog: privacy gate, both loading bars, objective,
// intro, countdown and race.
void BM_WholeLevel(benchmark::State& state) {
    const app::Level level{true, 2, 1};
    const content::Track track = track_of(true, level.index);
    // on a memory file system where there is one: the preference store's synced writes are not the game
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path data =
        (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
        "velmora-bench-level";
    app::RunOptions options;
    options.process.data_dir = data;
    options.level = app::LevelOptions{};
    options.level->car = 9;
    options.level->drift_level = 2;
    options.level->try_car = true; // a fresh folder owns only the first car
    double game = 0, wall = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const app::LevelResult result = app::play_level(options, level, track, nullptr);
        game += result.game_seconds;
        wall += result.wall_seconds;
    }
    std::filesystem::remove_all(data);
    state.counters["game_s_per_wall_s"] = game / wall;
    state.counters["game_s"] = game / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond);

} // namespace
