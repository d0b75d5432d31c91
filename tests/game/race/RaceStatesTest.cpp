#include "game/menu/Classic_mode_selection.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/main_mode_selection.h"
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
    hub->current_Status = Status::Game_Complete;
    process->step();
    EXPECT_EQ(hub->current_Status, Status::Halt);
    EXPECT_TRUE(shown(hub->Winning_Cutscene[1]));
    EXPECT_FALSE(shown(hub->Winning_Cutscene[0]));
    EXPECT_EQ(Prefs::GetInt(kAllLevelsHillKey), 8);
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
    hub->LevelComplete_Delay();
    hub->LevelComplete_Delay();
    EXPECT_EQ(Data_Utility::statics.Total_Cash, before + 1000);
    EXPECT_EQ(hub->flagCollected_text_Completed->text, "0/ 1");
}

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
    process->step();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    hub->onPauseClick();
    EXPECT_FALSE(Game_Manager::statics.isPause);
    EXPECT_EQ(hub->current_Status, Status::Game_Pause);
    hub->onResumeClick();
    EXPECT_EQ(hub->current_Status, Status::Game_Play);
    EXPECT_TRUE(shown(hub->gamePlayDialogue));
    EXPECT_FALSE(shown(hub->pauseDialogue));
}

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
    ASSERT_TRUE(process->run_until([&] { return hub->player_car() != nullptr; }, 100));
    auto* body = hub->current_car->GetComponent<engine::Rigidbody>();
    process->run_frames(15);
    EXPECT_EQ(body->constraints(), engine::Freeze::None);
    process->step();
    EXPECT_EQ(body->constraints(), engine::Freeze::All);
    EXPECT_TRUE(hub->player_car()->ABS && hub->player_car()->TCS);
    hub->Tap_ToContinue();
    EXPECT_EQ(body->constraints(), engine::Freeze::None);
    EXPECT_TRUE(hub->player_car()->engineRunning);
}

} // namespace
