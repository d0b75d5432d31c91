/*
 * Plays the intro, countdown and win cut-scenes against a small race and checks what each shows,
 * hides and hands on. race() stores the mode and level and starts the hub; cutscene() then
 * prepares a hidden scene that begins to play once a test activates it. An intro hides the
 * gameplay car and HUD, and one frame after its timeline stops it restores them and opens the
 * countdown. The countdown in turn brings the HUD back. The wheel and HUD-text tests read the mode
 * from the same stored settings.
 */
#include "engine/core/Engine.h"
#include "engine/media/PlayableDirector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/cutscene/Cut_Scene_Controller.h"
#include "game/cutscene/countdown_controller.h"
#include "game/cutscene/wheel_Rotator.h"
#include "game/cutscene/win_CutScene.h"
#include "game/menu/Classic_mode_selection.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/main_mode_selection.h"
#include "game/race/Game_Manager.h"
#include "game/save/Data_Utility.h"
#include "game/ui/Gameplay_UI.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A hub of one level, the gameplay car, and cut-scenes made hidden for the race to show.
class Cutscenes : public ::testing::Test {
protected:
    TestProcess process;
    Game_Manager* hub = nullptr;
    GameObject* car = nullptr;

    // Mode 1 keeps its level under a key of its own and every other mode uses the career key, so
    // the level has to be written to the key that belongs to the mode.
    void race(int mode, int level) {
        Prefs::SetInt(kModeIndexKey, mode);
        Prefs::SetInt(mode == 1 ? kClassicModeKey : kCarrerLvlNoKey, level);
        // Selects slot 1 of Player_Cars, which is why the tests expect car 1 to be shown and car 0
        // to stay hidden.
        Data_Utility::statics.Current_Player = 1;
        hub = &GameObject::Create("Game_Manager").AddComponent<Game_Manager>();
        car = &GameObject::Create("car");
        car->set_tag("Player");
        process->step();
        // Set after the frame, so that the test's level stands whatever the hub did while
        // starting.
        hub->current_level = level;
    }

    template <class Controller>
    Controller& cutscene(const char* name, double seconds = 3) {
        GameObject& root = GameObject::Create(name);
        // Hidden while it is put together, so the scene cannot start before its director and car
        // lists are filled. Tests begin it with SetActive(true).
        root.SetActive(false);
        root.AddComponent<PlayableDirector>().duration = seconds;
        Controller& scene = root.AddComponent<Controller>();
        scene.director = root.GetComponent<PlayableDirector>();
        for (int i = 0; i < 3; ++i) {
            scene.Enemy_Cars.emplace_back(GameObject::Create("enemy", &root));
            scene.Player_Cars.emplace_back(GameObject::Create("cut car", &root));
        }
        // All cars start hidden, so any that is active later was switched on by the scene.
        for (const auto& o : scene.Enemy_Cars) {
            o->SetActive(false);
        }
        for (const auto& o : scene.Player_Cars) {
            o->SetActive(false);
        }
        // Created outside the scene's root, so that it can be visible again after the root itself
        // has been hidden.
        scene.objectsToEnable_at_End.emplace_back(GameObject::Create("hud part"));
        return scene;
    }

    // Slot numbers of the active opponents, in list order; empty when none is shown.
    static std::vector<int> shown(const CutsceneTimeline& scene) {
        std::vector<int> slots;
        for (std::size_t i = 0; i < scene.Enemy_Cars.size(); ++i) {
            if (scene.Enemy_Cars[i]->activeSelf()) {
                slots.push_back(static_cast<int>(i));
            }
        }
        return slots;
    }
};

TEST_F(Cutscenes, TheIntroShowsTheLevelsOpponentsAndTheSelectedCar) {
    struct Case {
        int mode, level;
        std::vector<int> opponents;
    };
    // Opponents depend on mode and level together: level 5 brings slots 0 and 1 in mode 1 but none
    // in mode 0, and the slots need not be adjacent, as {0, 2} shows.
    for (const Case& c : {Case{2, 1, {}}, Case{2, 11, {0, 2}}, Case{2, 9, {1, 2}}, Case{1, 0, {}},
                          Case{1, 5, {0, 1}}, Case{0, 5, {}}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
        race(c.mode, c.level);
        Cut_Scene_Controller& intro = cutscene<Cut_Scene_Controller>("intro");
        intro.gameObject().SetActive(true);
        process->step();
        EXPECT_EQ(shown(intro), c.opponents);
        EXPECT_TRUE(intro.Player_Cars[1]->activeSelf());
        EXPECT_FALSE(intro.Player_Cars[0]->activeSelf());
        EXPECT_FALSE(car->activeSelf());
        EXPECT_FALSE(intro.objectsToEnable_at_End[0]->activeSelf());
        // Each case gets a new process, so `hub` and `car` are stale from here until race() sets
        // them again.
        process.relaunch();
    }
}

// The end step runs in the frame after the stop, once, whether the timeline ran out or was skipped.
TEST_F(Cutscenes, TheIntroHandsOverToTheCountdownTheFrameAfterItStops) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "ran out");
        race(2, 2);
        Cut_Scene_Controller& intro = cutscene<Cut_Scene_Controller>("intro", 1);
        hub->Start_cutscene = intro.gameObject();
        hub->level_count_down = GameObject::Create("countdown");
        hub->level_count_down->SetActive(false);
        intro.gameObject().SetActive(true);
        process->step();
        if (skip) {
            intro.skip_Cutscene();
        } else {
            // The limit makes a timeline that never stops fail the test instead of hanging it.
            // ASSERT is used since the checks below mean nothing without the stop.
            ASSERT_TRUE(process->run_until(
                [&] { return intro.director->state() == PlayableDirector::PlayState::Stopped; }, 120));
        }
        EXPECT_TRUE(intro.gameObject().activeSelf()) << "ended inside the stop's frame";
        process->step();
        EXPECT_FALSE(intro.gameObject().activeSelf());
        EXPECT_TRUE(hub->level_count_down->activeSelf());
        EXPECT_TRUE(car->activeSelf());
        EXPECT_FALSE(intro.Player_Cars[1]->activeSelf());
        EXPECT_TRUE(shown(intro).empty());
        EXPECT_TRUE(intro.objectsToEnable_at_End[0]->activeSelf());
        // Hiding the countdown by hand turns it into a probe: a second end step would show it
        // again within the next three frames.
        hub->level_count_down->SetActive(false);
        process->run_frames(3);
        EXPECT_FALSE(hub->level_count_down->activeSelf()) << "the end step ran twice";
        process.relaunch();
    }
}

TEST_F(Cutscenes, TheCountdownHidesTheHudUntilTheRaceStarts) {
    race(2, 0);
    GameObject& hud = GameObject::Create("gamePlayDialogue");
    CanvasGroup& group = hud.AddComponent<CanvasGroup>();
    hud.SetActive(false);
    hub->gamePlayDialogue = hud;
    GameObject& root = GameObject::Create("countdown");
    root.SetActive(false);
    countdown_controller& countdown = root.AddComponent<countdown_controller>();
    countdown.director = root.AddComponent<PlayableDirector>();
    countdown.director->duration = 1;
    countdown.game_play_ui = hud;
    // A scale left over from before; the countdown's first frame has to return time to normal
    // speed.
    Time::set_timeScale(0.5f);
    root.SetActive(true);
    process->step();
    EXPECT_EQ(Time::timeScale(), 1);
    // The group is made transparent and unresponsive at the start, then restored when the HUD is
    // activated, so both halves are checked on either side of the wait.
    EXPECT_EQ(group.alpha(), 0);
    EXPECT_FALSE(group.interactable);
    ASSERT_TRUE(process->run_until([&] { return hud.activeSelf(); }, 120));
    EXPECT_EQ(group.alpha(), 1);
    EXPECT_TRUE(group.interactable);
    EXPECT_FALSE(root.activeSelf());
}

TEST_F(Cutscenes, TheWinCutsceneTakesTheCareerRowInEveryModeAndStopsOnlyCareerWheels) {
    race(1, 4);
    win_CutScene& win = cutscene<win_CutScene>("win");
    GameObject& wheel = GameObject::Create("wheel");
    wheel.AddComponent<wheel_Rotator>();
    win.gameObject().SetActive(true);
    process->step();
    EXPECT_EQ(shown(win), std::vector<int>{1});
    // Asked for in mode 1, the stop has no effect and the wheel still turns 10 degrees in the next
    // frame.
    win.stop_wheel_rotation();
    const float before = wheel.transform().localEulerAngles().x;
    process->step();
    EXPECT_NEAR(wheel.transform().localEulerAngles().x - before, 10, 1e-3);
    // The wheel looks at the stored mode while it runs, so the earlier request takes hold as soon
    // as the mode becomes 2: after another frame the total is still 10, not 20.
    Prefs::SetInt(kModeIndexKey, 2);
    process->step();
    EXPECT_NEAR(wheel.transform().localEulerAngles().x - before, 10, 1e-3);
}

TEST_F(Cutscenes, TheHudTextsFollowTheModesLevelAndStayWithoutAMode) {
    struct Case {
        int mode, level;
        std::string drift, number, flag;
    };
    // Mode 2 level 1 takes entry 1 of the plain lists. Mode 1 takes the classic drift and flag
    // lists but shares level_no. Mode 0 has no list, and level 7 lies past the two entries, so
    // both leave the texts as they were.
    for (const Case& c : {Case{2, 1, "d1", "n1", "f1"}, Case{1, 0, "cd0", "n0", "cf0"},
                          Case{0, 1, "scene", "scene", "scene"}, Case{2, 7, "scene", "scene", "scene"}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
        Prefs::SetInt(kModeIndexKey, c.mode);
        Prefs::SetInt(c.mode == 1 ? kClassicModeKey : kCarrerLvlNoKey, c.level);
        GameObject& hud = GameObject::Create("hud");
        Gameplay_UI& ui = hud.AddComponent<Gameplay_UI>();
        ui.drift = {"d0", "d1"};
        ui.flag = {"f0", "f1"};
        ui.Classic_drift = {"cd0"};
        ui.classic_flag = {"cf0"};
        ui.level_no = {"n0", "n1"};
        // A known text is put in each widget first, so a widget left untouched can be told from
        // one that was blanked.
        for (Ref<Text>* widget : {&ui.Drift, &ui.Level_no, &ui.Flag}) {
            *widget = GameObject::Create("text", &hud).AddComponent<Text>();
            (*widget)->text = "scene";
        }
        process->step();
        EXPECT_EQ(ui.Drift->text, c.drift);
        EXPECT_EQ(ui.Level_no->text, c.number);
        EXPECT_EQ(ui.Flag->text, c.flag);
        process.relaunch();
    }
}

} // namespace
