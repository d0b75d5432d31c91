// Scene loads and the frames between them: what a launch, a trip through the menus and a level's set-up cost
// before any racing.
#include "content/scenes/BuildSettings.h"
#include "engine/core/Engine.h"
#include "game/menu/Classic_mode_selection.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"
#include "mediation/common/SceneNames.h"
#include "tests/support/TestProcess.h"

#include <benchmark/benchmark.h>
#include <string_view>

namespace {

constexpr int kLevel = 7;

engine::ProcessOptions with_scenes() {
    content::install_hooks(); // as the launch does
    engine::ProcessOptions options;
    options.scenes = content::build_list();
    return options;
}

// The level the career menus pick, so that a gameplay scene builds its track.
void pick_career_level() {
    engine::Prefs::SetInt(kModeIndexKey, 2);
    engine::Prefs::SetInt(kCarrerLvlNoKey, kLevel);
    engine::Prefs::SetInt(kLevelNumberKey, kLevel + 1);
    Menu_Manager::statics.modeSelectionInt = 1;
}

// One load of a scene, through to its first frame: the old scene's teardown, the build, every wake-up and
// Start.
void BM_SceneLoad(benchmark::State& state, std::string_view scene) {
    engine::TestProcess p(with_scenes());
    pick_career_level();
    p->run_seconds(1);
    for (auto _ : state) {
        engine::SceneManager::LoadScene(scene);
        p->step();
    }
}
BENCHMARK_CAPTURE(BM_SceneLoad, MainMenu, scenes::MainMenu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, Classic_Mode, scenes::Classic_Mode)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, New_Mode, scenes::New_Mode)->Unit(benchmark::kMillisecond);

// A frame of the main menu a few seconds after it opened: what every second of menu waiting costs.
void BM_MenuFrame(benchmark::State& state) {
    engine::TestProcess p(with_scenes());
    engine::SceneManager::LoadScene(scenes::MainMenu);
    p->run_seconds(5);
    for (auto _ : state) {
        p->step();
    }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

// A lookup by name in a built level, of an object made late in the build and of a name nothing bears: the
// runner looks up several buttons every frame.
void BM_FindByName(benchmark::State& state) {
    engine::TestProcess p(with_scenes());
    pick_career_level();
    engine::SceneManager::LoadScene(scenes::Classic_Mode);
    p->run_seconds(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::GameObject::Find("Canvas"));
        benchmark::DoNotOptimize(engine::GameObject::Find("no such object"));
    }
}
BENCHMARK(BM_FindByName)->Unit(benchmark::kNanosecond);

} // namespace
