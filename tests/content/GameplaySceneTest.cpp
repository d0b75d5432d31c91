/*
 * Loads the gameplay scenes straight from preferences, without going through the menu, and checks
 * what they set up against the track data and the texts a player reads. A test starts a process
 * with the real scene list, writes the mode and level, loads the scene, steps it and then reads
 * the Game_Manager instance. Mode index 2 goes with Classic_Mode and the career level key, index 1
 * with New_Mode and the classic key; a mixed pair would set the level under a key that the mode
 * does not use.
 */
#include "content/ContentData.h"
#include "content/scenes/BuildSettings.h"
#include "content/scenes/Track.h"
#include "engine/core/Engine.h"
#include "engine/media/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFinder.h"
#include "game/menu/Classic_mode_selection.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"
#include "game/race/Classic_mode_Manager.h"
#include "game/race/Game_Manager.h"
#include "game/ui/Gameplay_UI.h"
#include "mediation/common/SceneNames.h"
#include "tests/support/TestProcess.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(Tracks, EveryLevelAndMapLoads) {
    const auto& data = content::ContentData::embedded();
    ASSERT_TRUE(data) << data.error()->what;
    // The names take the ends of both ranges: career tracks run from 00 to 14 with two digits,
    // classic maps from 0 to 5 with one.
    for (const char* name : {"career_00", "career_05", "career_14", "classic_0", "classic_5"}) {
        EXPECT_TRUE(data->tracks.contains(name)) << name;
    }
}

TEST(Tracks, ABadTrackIsRefusedWithItsField) {
    // The shared part of a valid track, without its braces, so that a case adds just its own
    // fault. Its three centre points make 0 to 2 the valid indices.
    const std::string base =
        R"("width":10,"player_start":0,"opponents_start":0,"centre":[[0,0],[50,0],[50,50]])";
    struct Case {
        std::string body;
        std::string error;
    };
    // Checkpoint numbers must fill 1 to the count without repeats: two checkpoints numbered 1 and
    // 3 fail with "1..2, got 3". The flag at (25, -20) lies 20 from the nearest stretch of a route
    // 10 wide, hence outside the walls.
    for (const Case& c : {
             Case{R"({"width":10,"player_start":0,"opponents_start":0,"centre":[[0,0]],"checkpoints":[]})",
                  "t.json: /centre: a closed route needs at least 3 points, got 1"},
             Case{"{" + base + R"(,"checkpoints":[{"number":1,"at":0},{"number":3,"at":1}]})",
                  "t.json: /checkpoints/1/number: expected a number in 1..2, got 3"},
             Case{"{" + base + R"(,"checkpoints":[{"number":1,"at":0},{"number":1,"at":1}]})",
                  "t.json: /checkpoints/1/number: checkpoint 1 given twice"},
             Case{"{" + base + R"(,"checkpoints":[{"number":1,"at":9}]})",
                  "t.json: /checkpoints/0/at: expected a centre-line index in [0, 2], got 9"},
             Case{"{" + base + R"(,"checkpoints":[{"number":1,"at":0}],"flags":[[25,-20]]})",
                  "t.json: /flags/0: outside the walls"},
         }) {
        std::string error;
        EXPECT_FALSE(content::parse_track(c.body, "t.json", error));
        EXPECT_EQ(error, c.error);
    }
}

// The career scene sets a level up and, once the objective is dismissed, runs its intro and countdown.
TEST(GameplayScene, ACareerLevelStartsAfterTheIntroAndCountdown) {
    engine::ProcessOptions options;
    options.scenes = content::build_list();
    engine::TestProcess process(options);
    // Stands in for the choices made in the menu. They must be written before the load, as the
    // scene picks its level from them. Levels count from 0, so 3 is the fourth.
    engine::Prefs::SetInt(kModeIndexKey, 2);
    engine::Prefs::SetInt(kCarrerLvlNoKey, 3);
    Menu_Manager::statics.modeSelectionInt = 1;
    engine::SceneManager::LoadScene("Classic_Mode");
    process->run_seconds(1);
    Game_Manager& hub = *Game_Manager::statics.instance;
    EXPECT_EQ(hub.current_Level_Type, Game_Manager::LevelType::flagCollection);
    EXPECT_EQ(hub.require_flag, 1);
    EXPECT_EQ(hub.target_Skid_Points, 1200);
    ASSERT_TRUE(hub.player_car() != nullptr);
    // The panel carries the level's index in its name. The intro and the countdown wait for this
    // click, and the engine running marks their end.
    engine::Button* start = engine::UIFinder::FindButton("objective_3/start");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->Click());
    ASSERT_TRUE(process->run_until([&] { return hub.player_car()->engineRunning; }, 60 * 10));
    EXPECT_TRUE(hub.gamePlayDialogue->activeSelf());
    EXPECT_TRUE(hub.all_AI_Vehicle[0]->activeSelf());
}

// Each gameplay scene gives its level the next sky in turn, the first level the clear day.
TEST(GameplayScene, EachLevelTakesTheNextSkyInTurn) {
    struct Case {
        std::string_view scene;
        int level;
        std::string_view sky;
    };
    // Taken together the cases give level 0 the day, level 1 the evening and level 2 the morning,
    // with the turn counted by level index in both scenes.
    for (const Case& c :
         {Case{scenes::Classic_Mode, 0, "sky_day"}, Case{scenes::Classic_Mode, 2, "sky_morning"},
          Case{scenes::New_Mode, 1, "sky_evening"}}) {
        SCOPED_TRACE(std::string(c.scene) + " level " + std::to_string(c.level));
        engine::ProcessOptions options;
        options.scenes = content::build_list();
        // A new process for each case, so a case begins with its own launch and not in the scene
        // of the one before.
        engine::TestProcess process(options);
        const bool career = c.scene == scenes::Classic_Mode;
        engine::Prefs::SetInt(kModeIndexKey, career ? 2 : 1);
        engine::Prefs::SetInt(career ? kCarrerLvlNoKey : kClassicModeKey, c.level);
        Menu_Manager::statics.modeSelectionInt = 1;
        engine::SceneManager::LoadScene(c.scene);
        process->run_seconds(0.5);
        ASSERT_NE(engine::RenderSettings::skybox(), nullptr);
        EXPECT_EQ(engine::RenderSettings::skybox()->name, c.sky);
    }
}

// Every career level's minimap reads one pose: it must show the whole of every career track.
TEST(GameplayScene, TheCareerMinimapFramesEveryCareerTrack) {
    engine::ProcessOptions options;
    options.scenes = content::build_list();
    engine::TestProcess process(options);
    engine::Prefs::SetInt(kModeIndexKey, 2);
    engine::SceneManager::LoadScene("Classic_Mode");
    process->step();
    const Game_Manager& hub = *Game_Manager::statics.instance;
    const engine::Vector3 at = hub.map_pos.at(Game_Manager::career_map_pose)->transform().position();
    // The camera size is used as half the width of the view. With the camera at x 100 and size
    // 150, the view spans -50 to 250, and a point at x 260 is 160 away and fails.
    const auto half = static_cast<float>(hub.camera_size.at(Game_Manager::career_map_pose));
    for (const auto& [name, track] : content::ContentData::embedded()->tracks) {
        if (!name.starts_with("career")) {
            continue;
        }
        float farthest = 0;
        for (engine::Vector2 p : track.centre) {
            // A track's y lies along the world's z, as the map is seen from above. The larger of
            // the two axis distances decides, since the view is treated as a square.
            farthest = std::max({farthest, std::abs(p.x - at.x), std::abs(p.y - at.z)});
        }
        EXPECT_LE(farthest, half) << name;
    }
}

// The objective panel and the HUD tell the goal that the hub sets up, on every level of both modes.
TEST(GameplayScene, EveryLevelTellsTheGoalItSetsUp) {
    engine::ProcessOptions options;
    options.scenes = content::build_list();
    engine::TestProcess process(options);
    struct Mode {
        int index;
        std::string_view key;
        const char* scene;
        int levels;
    };
    for (const Mode& mode : {Mode{2, kCarrerLvlNoKey, "Classic_Mode", Game_Manager::career_levels},
                             Mode{1, kClassicModeKey, "New_Mode", Game_Manager::classic_maps}}) {
        engine::Prefs::SetInt(kModeIndexKey, mode.index);
        for (int level = 0; level < mode.levels; ++level) {
            SCOPED_TRACE(std::string(mode.scene) + " " + std::to_string(level));
            engine::Prefs::SetInt(mode.key, level);
            engine::SceneManager::LoadScene(mode.scene);
            process->run_frames(2);
            // Looked up again after each load, because the hub belongs to the scene just loaded.
            const Game_Manager& hub = *Game_Manager::statics.instance;
            // The career goal is read from the hub's own text objects, the classic one from
            // Classic_mode_Manager.
            const std::string objective =
                mode.index == 2 ? hub.Game_Objective_Text.at(level)->text
                                : Classic_mode_Manager::statics.instance->classic_Objective.at(level);
            // The panel and the HUD are both compared with the hub's number. A target of 1200
            // needs "rift 1200 points" in the objective and "DRIFT 1200" on the HUD, so changing
            // the goal in one place alone fails here.
            const std::string target = std::to_string(hub.target_Skid_Points);
            // "Drift ..." or "... and drift ..."
            EXPECT_NE(objective.find("rift " + target + " points"), std::string::npos) << objective;
            if (hub.require_flag > 0) {
                // Stopping at "flag" lets the same search match "Collect 1 flag" and "Collect 3
                // flags".
                EXPECT_NE(objective.find("Collect " + std::to_string(hub.require_flag) + " flag"),
                          std::string::npos)
                    << objective;
            }
            const Gameplay_UI& hud = *hub.gamePlayDialogue->GetComponent<Gameplay_UI>();
            EXPECT_EQ((mode.index == 2 ? hud.drift : hud.Classic_drift).at(level), "DRIFT " + target);
            // The list is indexed from 0 while the player reads from 1: index 3 shows "LEVEL 4".
            // Both modes share this list, unlike the drift texts.
            EXPECT_EQ(hud.level_no.at(level), "LEVEL " + std::to_string(level + 1));
        }
    }
}

} // namespace
