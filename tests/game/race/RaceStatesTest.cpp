/*
 * Checks how a race hub moves between play, pause, win and failure, and what it sets up for a
 * given level. Tests that decide a race write a status or call a hub method, then run a frame
 * where the hub has to act on it. Tests of the set-up fill the hub's lists first and step
 * afterwards. Cases in a loop end with a relaunch, and since preferences outlive it, each case
 * writes the keys it depends on.
 */
#include "engine/media/Camera.h"
#include "engine/media/Light.h"
#include "engine/media/RenderSettings.h"
#include "game/menu/Classic_mode_selection.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/main_mode_selection.h"
#include "game/race/Classic_mode_Manager.h"
#include "game/race/SkyboxManager.h"
#include "game/save/Data_Utility.h"
#include "tests/game/race/RaceFixture.h"

namespace {

using engine::Prefs;

class RaceStates : public RaceFixture {};

TEST_F(RaceStates, AWinIsTakenUpNextFrameRaisesTheEnvironmentKeyAndStaysWon) {
    Menu_Manager::statics.modeSelectionInt = 1;
    Prefs::SetInt(kAllLevelsHillKey, 3);
    make_hub(2, 7);
    process->step();
    // Setting the status only asks for the win. The next frame acts on it and leaves Halt behind,
    // which marks the verdict as handled.
    hub->current_Status = Status::Game_Complete;
    process->step();
    EXPECT_EQ(hub->current_Status, Status::Halt);
    EXPECT_TRUE(shown(hub->Winning_Cutscene[1]));
    EXPECT_FALSE(shown(hub->Winning_Cutscene[0]));
    // The key rises from 3 to 8, the won level 7 plus one.
    EXPECT_EQ(Prefs::GetInt(kAllLevelsHillKey), 8);
    // On a race still in play this call gives Game_Failed, as the reset test below shows. Here
    // Halt has to hold it off, or the losing scene would start over the win.
    hub->Check_Flag_Level(false); // a later lap end while the win cut-scene plays
    EXPECT_EQ(hub->current_Status, Status::Halt);
    process->step();
    EXPECT_FALSE(shown(hub->losing_Cutscene));
}

TEST_F(RaceStates, AWinPaysItsDriftTotalOnce) {
    make_hub(2, 3);
    process->step();
    const int before = Data_Utility::statics.Total_Cash;
    hub->Totalskid_points = 1000;
    // The second call must add nothing: the cash grows by 1000, not 2000. The count on the
    // completed dialog has no space before its slash, unlike the one on the failed dialog.
    hub->LevelComplete_Delay();
    hub->LevelComplete_Delay();
    EXPECT_EQ(Data_Utility::statics.Total_Cash, before + 1000);
    EXPECT_EQ(hub->flagCollected_text_Completed->text, "0/ 1");
}

// A reset has to lift both the verdict and the mark that the race was paid. Were the first kept,
// Check_Flag_Level could not fail the race; were the second kept, the later 500 would be lost. The
// two payments add up to 1000 + 500 = 1500.
TEST_F(RaceStates, AResetRaceIsDecidedAndPaidAgain) {
    make_hub(2, 3);
    process->step();
    const int before = Data_Utility::statics.Total_Cash;
    hub->Totalskid_points = 1000;
    hub->current_Status = Status::Game_Complete;
    process->step();
    hub->LevelComplete_Delay();
    hub->reset_all();
    hub->Check_Flag_Level(false);
    EXPECT_EQ(hub->current_Status, Status::Game_Failed);
    // The total is set again because reset_all empties it.
    hub->Totalskid_points = 500;
    hub->LevelComplete_Delay();
    EXPECT_EQ(Data_Utility::statics.Total_Cash, before + 1500);
}

TEST_F(RaceStates, PauseTogglesAndResumeRestoresPlay) {
    make_hub(2, 3);
    process->step();
    hub->onPauseClick();
    EXPECT_EQ(hub->current_Status, Status::Game_Pause);
    EXPECT_TRUE(Game_Manager::statics.isPause);
    // The click changes the status at once, but the time scale is checked only after a frame has
    // acted on that status.
    process->step();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // A second click clears the isPause flag and nothing more: the status stays Game_Pause. It
    // takes onResumeClick to return to Game_Play and swap the dialogs.
    hub->onPauseClick();
    EXPECT_FALSE(Game_Manager::statics.isPause);
    EXPECT_EQ(hub->current_Status, Status::Game_Pause);
    hub->onResumeClick();
    EXPECT_EQ(hub->current_Status, Status::Game_Play);
    EXPECT_TRUE(shown(hub->gamePlayDialogue));
    EXPECT_FALSE(shown(hub->pauseDialogue));
}

// The resume starts a routine that is still running when the second pause comes, 5 frames later.
// The 60 frames that follow carry the test past the routine's end, so a leftover step that
// restarted time would show up here.
TEST_F(RaceStates, PausingSoonAfterAResumeStaysPaused) {
    make_hub(2, 3);
    process->step();
    hub->onPauseClick();
    hub->onResumeClick();
    process->run_frames(5);
    hub->onPauseClick();
    process->run_frames(60); // past the 40 frames of the resume's routine
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(RaceStates, NextLevelMovesOnOrGoesHome) {
    struct Case {
        int mode;
        int level;
        int hill;
        bool home;
        std::string_view key;
        int value;
    };
    // Classic map 4 moves on to 5, while map 5 goes home and sets kCarrerKey to 1. Career level 3
    // moves on to 4 when the hill key is 0. With that key at 15 it goes home and the stored level
    // stays 3.
    for (const Case& c :
         {Case{1, 4, 0, false, kClassicModeKey, 5}, Case{1, 5, 0, true, kCarrerKey, 1},
          Case{2, 3, 0, false, kCarrerLvlNoKey, 4}, Case{2, 3, 15, true, kCarrerLvlNoKey, 3}}) {
        SCOPED_TRACE(testing::Message() << c.mode << ":" << c.level);
        Prefs::SetInt(kAllLevelsHillKey, c.hill);
        make_hub(c.mode, c.level);
        process->step();
        hub->NextLevel_();
        EXPECT_EQ(Game_Manager::statics.homebool, c.home);
        EXPECT_EQ(Prefs::GetInt(c.key), c.value);
        process.relaunch();
    }
}

TEST_F(RaceStates, FailedDialogShowsTheFlagCountWithItsSuffix) {
    struct Case {
        int mode;
        int level;
        const char* text;
    };
    // Classic map 3 asks for 6 flags and career level 3 for 1, so one collected flag reads "1 / 6"
    // and "1 / 1". Career level 2 asks for none, and its text must be left as it was.
    for (const Case& c : {Case{1, 3, "1 / 6"}, Case{2, 3, "1 / 1"}, Case{2, 2, "kept"}}) {
        make_hub(c.mode, c.level);
        process->step();
        hub->flagCollected_text->text = "kept";
        hub->flagCollected = 1;
        hub->current_Status = Status::Game_Failed;
        process->step();
        EXPECT_EQ(hub->flagCollected_text->text, c.text);
        EXPECT_TRUE(shown(hub->losing_Cutscene));
        process.relaunch();
    }
}

TEST_F(RaceStates, LevelIndexesOutOfTheirTablesSetUpNothingOfTheTable) {
    // The career table ends at index 14, so 15 is the first index past it and -1 lies before it.
    // The second of running time gives delayed set-up steps a chance to act.
    for (int level : {15, -1}) {
        make_hub(2, level);
        process->run_seconds(1);
        EXPECT_EQ(hub->require_flag, 0);
        EXPECT_FALSE(hub->current_car);
        process.relaunch();
    }
    make_hub(1, 9);
    process->run_seconds(1);
    EXPECT_EQ(hub->require_flag, 0);
}

TEST_F(RaceStates, TheCarIsFrozenSeventeenFramesAfterItIsFound) {
    make_hub(2, 0);
    engine::GameObject& model = engine::GameObject::CreateTemplate("car");
    CarController::Assemble(model, {});
    hub->all_vehicles = {model};
    hub->instantiate_point.assign(Game_Manager::career_levels, object("spawn"));
    process->step();
    // The wait ends on the frame where the car is found, which counts as the first of the
    // seventeen. Fifteen more make sixteen with the body still free, and the next step freezes it.
    ASSERT_TRUE(process->run_until([&] { return hub->player_car() != nullptr; }, 100));
    auto* body = hub->current_car->GetComponent<engine::Rigidbody>();
    process->run_frames(15);
    EXPECT_EQ(body->constraints(), engine::Freeze::None);
    process->step();
    EXPECT_EQ(body->constraints(), engine::Freeze::All);
    EXPECT_TRUE(hub->player_car()->ABS && hub->player_car()->TCS);
    // The tap that starts the race lifts the freeze and starts the engine.
    hub->Tap_ToContinue();
    EXPECT_EQ(body->constraints(), engine::Freeze::None);
    EXPECT_TRUE(hub->player_car()->engineRunning);
}

// The career table by level: the AI cars shown, the snowballs, the flags and the drift target; the minimap
// uses one pose for every career level.
TEST_F(RaceStates, CareerLevelsSetUpFromTheirTable) {
    struct Case {
        int level;
        std::vector<bool> ai_shown;
        bool snowballs;
        bool roll; // the snowballs start rolling with the race
        int flags;
        int target;
    };
    // Levels 9 and 14 both show the snowballs, but only level 9 rolls them, so showing and rolling
    // are separate choices.
    for (const Case& c : {Case{0, {false, false, false}, false, false, 0, 1500},
                          Case{2, {true, false, false}, false, false, 0, 1200},
                          Case{9, {false, true, true}, true, true, 5, 4000},
                          Case{14, {true, false, false}, true, false, 8, 5000}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        {
            // This scope stays open past the one inside make_hub, so the cars, snowballs and map
            // poses are in their lists before it closes.
            engine::BuildScope scope;
            make_hub(2, c.level);
            for (int i = 0; i < 3; ++i) {
                hub->all_AI_Vehicle.emplace_back(object("ai"));
            }
            hub->All_Snow_Balls = object("snowballs", false);
            hub->map_Camera = object("map camera");
            hub->map_Camera->AddComponent<engine::Camera>();
            // Pose i stands at x = i with camera size 10 + i, so the values read back tell which
            // pose was used. The expected 6 and 16 both belong to index 6.
            for (int i = 0; i < 7; ++i) {
                hub->map_pos.emplace_back(object("pose"));
                hub->map_pos.back()->transform().set_position({static_cast<float>(i), 0, 0});
                hub->camera_size.push_back(10 + i);
            }
        }
        process->step();
        std::vector<bool> ai;
        for (const auto& car : hub->all_AI_Vehicle) {
            ai.push_back(car->activeSelf());
        }
        EXPECT_EQ(ai, c.ai_shown);
        EXPECT_EQ(shown(hub->All_Snow_Balls), c.snowballs);
        EXPECT_EQ(hub->require_flag, c.flags);
        // The fixture fills target_skid_point with zeros, so the expected target cannot come from
        // that list.
        EXPECT_EQ(hub->target_Skid_Points, c.target);
        EXPECT_EQ(hub->map_Camera->transform().position().x, 6);
        EXPECT_EQ(hub->map_Camera->GetComponent<engine::Camera>()->orthographicSize, 16);
        hub->Tap_ToContinue();
        EXPECT_EQ(process->log().contains("when level 10 clicked..."), c.roll);
        process.relaunch();
    }
}

TEST_F(RaceStates, ClassicMapsCapTheTopSpeedAndDimTheLightOnlyWhereTheirTableSays) {
    struct Case {
        int map;
        float top_speed;
        float light;
    };
    // The four maps cover each pairing of the two limits: neither, dimmed light only, both, and
    // capped speed only. A mix-up between the two tables would fail at least one case.
    for (const Case& c : {Case{1, 220, 1}, Case{2, 220, 0.7f}, Case{3, 130, 0.7f}, Case{5, 130, 1}}) {
        SCOPED_TRACE("map " + std::to_string(c.map));
        make_hub(1, c.map);
        engine::GameObject& model = engine::GameObject::CreateTemplate("car");
        CarController::Assemble(model, {});
        hub->all_vehicles = {model};
        hub->dir_light = object("light");
        engine::Light& light = hub->dir_light->AddComponent<engine::Light>();
        // The object is created inactive and switched on once player_point is filled, so the
        // component does not become active with an empty list.
        engine::GameObject& maps = object("maps", false);
        Classic_mode_Manager& classic = maps.AddComponent<Classic_mode_Manager>();
        classic.player_point.assign(Game_Manager::classic_maps, object("spawn"));
        maps.SetActive(true);
        ASSERT_TRUE(process->run_until([&] { return hub->player_car() != nullptr; }, 100));
        // Sixteen frames after the car is found is the same moment as in the career test, but a
        // classic map holds only the Z position.
        process->run_frames(16);
        EXPECT_EQ(hub->current_car->GetComponent<engine::Rigidbody>()->constraints(),
                  engine::Freeze::PositionZ);
        EXPECT_EQ(hub->player_car()->maxspeed, c.top_speed);
        EXPECT_FLOAT_EQ(light.intensity, c.light);
        process.relaunch();
    }
}

TEST_F(RaceStates, TheSkyFollowsTheLevelInTurn) {
    make_hub(2, 4);
    SkyboxManager& sky = object("sky").AddComponent<SkyboxManager>();
    for (int i = 0; i < 3; ++i) {
        sky.skyboxMaterials.push_back(std::make_shared<engine::Material>());
    }
    process->step();
    // Level 4 has level number 5, and 5 modulo 3 materials gives index 2.
    EXPECT_EQ(sky.currentSkyboxIndex, 2);
    EXPECT_EQ(engine::RenderSettings::skybox(), sky.skyboxMaterials[2]);
}

} // namespace
