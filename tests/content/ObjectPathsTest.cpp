/*
 * Loads four scenes in turn, each in its own test process, and checks that a list of exported
 * paths can be found among the objects of the running world. The test body pairs a scene with a
 * level choice and its paths, then hands each path to a lookup helper that walks the world. The
 * order matters: the scene list goes into the options before the process is made, the level is
 * chosen before the scene loads, and one step runs before the first lookup.
 */
#include "content/scenes/ObjectPaths.h"

#include "content/scenes/BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/menu/LevelChoice.h"
#include "mediation/common/SceneNames.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace paths = content::paths;

// Whether the built scene holds an object at `path`, shown or not: an object by the path's first name with
// the rest of the path below it.
bool built(std::string_view path) {
    struct Search {
        // Both are views into the caller's path, so a Search must not outlive the call that made
        // it.
        std::string_view head, rest;
        bool found = false;
    };
    const std::size_t slash = path.find('/');
    // "Canvas/classic_Obj/start" splits into "Canvas" and "classic_Obj/start". Without a slash,
    // substr(0, npos) takes the whole path as the head and the rest stays empty.
    Search search{path.substr(0, slash), slash == std::string_view::npos ? "" : path.substr(slash + 1)};
    engine::Process::current().world().visit_all(
        [](engine::GameObject& object, void* context) {
            auto& s = *static_cast<Search*>(context);
            // The result is assigned, not accumulated, so a hit survives only if the walk ends
            // there. An object with the right name but no such child counts as a miss, which lets
            // a later namesake still match.
            s.found =
                object.name() == s.head && (s.rest.empty() || object.transform().Find(s.rest) != nullptr);
            return s.found;
        },
        &search);
    return search.found;
}

// Every exported path names an object that its scene's builder makes, so a renamed object fails here rather
// than in a player that silently finds nothing.
TEST(ObjectPaths, EveryExportedPathIsBuiltInItsScene) {
    struct Case {
        std::string_view scene;
        level_choice::Level level;
        // Owned strings, because the initializer list that all() copies from is gone once its full
        // expression ends.
        std::vector<std::string> paths;
    };
    const auto all = [](std::initializer_list<std::string_view> list) {
        return std::vector<std::string>(list.begin(), list.end());
    };
    std::vector<std::string> career = all({paths::hud,
                                           paths::hud_chain,
                                           paths::hud_pause,
                                           paths::hud_timer_button,
                                           paths::pause_panel,
                                           paths::pause_resume,
                                           paths::complete,
                                           paths::complete_next,
                                           paths::complete_restart,
                                           paths::failed,
                                           paths::failed_restart,
                                           paths::double_offer,
                                           paths::double_offer_close,
                                           paths::premium_offer,
                                           paths::premium_offer_close,
                                           paths::multiplier,
                                           paths::multiplier_claim,
                                           paths::multiplier_close,
                                           paths::revive_offer,
                                           paths::revive,
                                           paths::revive_close});
    // Only these two indexes are sampled; a wrong path for a level between them would not show
    // here.
    for (int level : {0, 14}) {
        career.push_back(paths::career_start(level));
    }
    const Case cases[] = {
        {scenes::Loading, {}, all({paths::privacy_notice, paths::privacy_accept, paths::privacy_close})},
        {scenes::MainMenu,
         {},
         all({paths::menu,
              paths::menu_play,
              paths::ad_overlay,
              paths::loading_bar,
              paths::daily_panel,
              paths::daily_claim,
              paths::daily_close,
              paths::daily_close_reward,
              paths::mode_panel,
              paths::mode_career,
              paths::mode_select,
              paths::environment_panel,
              paths::environment_mountains,
              paths::environment_select,
              paths::level_grid,
              paths::level_select,
              paths::store,
              paths::store_start,
              paths::level_button(0),
              paths::level_button(14)})},
        {scenes::Classic_Mode, {true, 1, 0}, career},
        {scenes::New_Mode, {false, 1, 0}, all({paths::classic_start, paths::complete_restart})},
    };
    for (const Case& c : cases) {
        engine::ProcessOptions options;
        options.scenes = content::build_list();
        engine::TestProcess process(options);
        level_choice::choose(c.level);
        engine::SceneManager::LoadScene(c.scene);
        process->step();
        for (const std::string& path : c.paths) {
            // EXPECT rather than ASSERT, so one missing path does not hide the others in the same
            // run.
            EXPECT_TRUE(built(path)) << c.scene << ": " << path;
        }
    }
}

} // namespace
