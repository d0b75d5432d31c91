/*
 * Checks the reward popups of a race scene and the countdown of the win panel by moving a
 * simulated process forward and looking at what is visible. The Popups fixture builds one
 * gamead_manager with its panels, buttons and cars wired by hand. Tests then call the handlers a
 * player's tap would reach and run the clock to just before and just after each expected change.
 * Stored preferences steer some paths, so those tests set the keys before calling the handler. The
 * last test needs no popups and builds its own scene.
 */
#include "game/rewards/gamead_manager.h"

#include "engine/core/Engine.h"
#include "engine/media/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/race/Game_Manager.h"
#include "game/rewards/CountdownTimer.h"
#include "game/rewards/Skipbuttonhide.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

namespace {

// Part seconds round up, so the label reaches a number as that second begins: 29.5 still reads
// "00:30" and 0.2 reads "00:01". A running countdown therefore does not show zero early.
TEST(TimerText, TheButtonCountsWholeSecondsUp) {
    const struct {
        float left;
        const char* text;
    } cases[] = {{30, "00:30"},   {29.5f, "00:30"}, {10.0f, "00:10"}, {9.5f, "00:10"},
                 {9.0f, "00:09"}, {8.5f, "00:09"},  {0.2f, "00:01"}};
    for (const auto& c : cases) {
        EXPECT_EQ(gamead_manager::timer_text(c.left), c.text) << c.left;
    }
}

// The popups of one gameplay scene, without a race or an ad layer behind them.
class Popups : public ::testing::Test {
protected:
    engine::TestProcess process;
    gamead_manager* popups = nullptr;

    using ObjectRef = gamead_manager::ObjectRef;

    engine::GameObject& object(const std::string& name, bool active = true) {
        engine::GameObject& o = engine::GameObject::Create(name);
        o.SetActive(active);
        return o;
    }

    // Creation and wiring share one build scope, and SetUp steps the first frame only after it
    // closes, so the manager's references are complete by then. The starting visibility matters:
    // Panel_PopupLevelComplete begins hidden so that opening it shows, while the miss button, the
    // slide panel and the fail panel begin visible so that hiding them shows.
    void build() {
        engine::BuildScope scope;
        popups = &object("gamead_manager").AddComponent<gamead_manager>();
        engine::Button& timer = object("TimerButton").AddComponent<engine::Button>();
        popups->TimerButton = timer;
        popups->timerAnimator = timer.gameObject().AddComponent<engine::Animator>();
        popups->timerText = object("timerText").AddComponent<engine::Text>();
        popups->Panel_PopupLevelComplete = object("Panel_PopupLevelComplete", false);
        popups->PremiumpopupMissButton = object("PremiumpopupMissButton");
        popups->winSlideRewardPanel = object("winSlideRewardPanel");
        for (int i = 0; i < 3; ++i) {
            popups->carsArr.emplace_back(object("display_car", false));
            popups->winbuttons.emplace_back(object("win_button", false));
            popups->Failbuttons.emplace_back(object("fail_button", false));
        }
        popups->Panel_PopupFail = object("Panel_PopupFail");
    }

    void SetUp() override {
        build();
        process->step();
    }

    // An empty reference counts as hidden, just like an inactive object.
    static bool shown(const ObjectRef& o) { return o && o->activeSelf(); }
    std::vector<bool> shown(const gamead_manager::Objects& objects) {
        std::vector<bool> out;
        for (const auto& o : objects) {
            out.push_back(shown(o));
        }
        return out;
    }
    // A fatal assertion here leaves only this helper, so the calling test carries on after the
    // failure is recorded.
    void run(double seconds) { ASSERT_TRUE(process->run_game_seconds(seconds)); }
};

using Shown = std::vector<bool>;

// 2 s hidden, then 1 s at "00:30", 30 s counting, run-out, 5 s rest, and round again.
TEST_F(Popups, TheTimedButtonCyclesThroughItsThirtySeconds) {
    engine::GameObject& button = popups->TimerButton->gameObject();
    EXPECT_FALSE(button.activeSelf());
    run(2.05);
    EXPECT_TRUE(button.activeSelf());
    EXPECT_EQ(popups->timerText->text, "00:30");
    EXPECT_EQ(popups->timerAnimator->currentState(), "Timein");
    EXPECT_FALSE(popups->isCounting);
    run(1.0);
    EXPECT_TRUE(popups->isCounting);
    // 24.55 s have passed in all and counting began at about 3 s, so roughly 8.45 s are left,
    // which rounds up to 9.
    run(21.5); // about 8.5 s left
    EXPECT_EQ(popups->timerText->text, "00:09");
    // This passes the end of the count at about 33 s. The label is already back at "00:30" while
    // the run-out animation is the current state.
    run(8.5);
    EXPECT_FALSE(popups->isCounting);
    EXPECT_EQ(popups->timerAnimator->currentState(), "Timeout");
    EXPECT_EQ(popups->timerText->text, "00:30");
    // Just short of the 5 s rest, the two plays so far are one "Timein" and one "Timeout"; the
    // next 0.2 s starts the second round.
    run(4.9);
    EXPECT_EQ(popups->timerAnimator->playCount(), 2);
    run(0.2);
    EXPECT_EQ(popups->timerAnimator->currentState(), "Timein");
    popups->stopCountDown();
    // Forty seconds exceed a whole round of 1 + 30 + 5 s, so a cycle that survived the stop would
    // have shown the button's next entry by now.
    run(40);
    EXPECT_FALSE(button.activeSelf());
    EXPECT_EQ(popups->timerText->text, "AD");
}

TEST_F(Popups, ThePremiumPopupOpensOncePerWinAndItsDeclineComesAfterFiveSeconds) {
    popups->ShowCompletePopup();
    EXPECT_TRUE(shown(popups->Panel_PopupLevelComplete));
    EXPECT_FALSE(shown(popups->PremiumpopupMissButton));
    run(4.9);
    EXPECT_FALSE(shown(popups->PremiumpopupMissButton));
    run(0.2);
    EXPECT_TRUE(shown(popups->PremiumpopupMissButton));
    popups->Panel_PopupLevelComplete->SetActive(false);
    // The panel was closed by hand above, so it would be visible again if this second call still
    // opened it.
    popups->ShowCompletePopup(); // a later decline of the multiplier
    EXPECT_FALSE(shown(popups->Panel_PopupLevelComplete));
    popups->ButtonNoThanksWin();
    // After the decline the first two buttons arrive together between 0.55 and 0.65 s, and the
    // third follows by 0.85 s.
    run(0.55);
    EXPECT_EQ(shown(popups->winbuttons), (Shown{false, false, false}));
    run(0.1);
    EXPECT_EQ(shown(popups->winbuttons), (Shown{true, true, false}));
    run(0.2);
    EXPECT_EQ(shown(popups->winbuttons), (Shown{true, true, true}));
}

TEST_F(Popups, ALevelOpenedByVideoGoesStraightToTheWinButtonsAndCannotBeSkipped) {
    engine::Prefs::SetInt(kLevelFromVideoKey, 1);
    engine::Button& skip = object("skip").AddComponent<engine::Button>();
    // The object is inactive while Skipbuttonhide is added, so skipbutton is assigned before the
    // component is first enabled and has to act on it.
    skip.gameObject().SetActive(false);
    skip.gameObject().AddComponent<Skipbuttonhide>().skipbutton = skip;
    skip.gameObject().SetActive(true);
    EXPECT_FALSE(skip.interactable);
    popups->ShowCompletePopup();
    EXPECT_FALSE(shown(popups->Panel_PopupLevelComplete));
    // Without a popup to decline, the pair of buttons comes between 0.45 and 0.55 s, a little
    // sooner than after ButtonNoThanksWin.
    run(0.45);
    EXPECT_EQ(shown(popups->winbuttons), (Shown{false, false, false}));
    run(0.1);
    EXPECT_EQ(shown(popups->winbuttons), (Shown{true, true, false}));
    run(0.2);
    EXPECT_EQ(shown(popups->winbuttons), (Shown{true, true, true}));
    engine::Prefs::SetInt(kLevelFromVideoKey, 0);
    // Hiding and showing the object enables the component again, which makes it take up the
    // cleared key.
    skip.gameObject().SetActive(false);
    skip.gameObject().SetActive(true);
    EXPECT_TRUE(skip.interactable);
}

TEST_F(Popups, EachPremiumRewardShowsTheNextDisplayCarAndWraps) {
    const struct {
        int stored;
        Shown display;
        int next;
    } cases[] = {{0, {true, false, false}, 1},
                 {1, {false, true, false}, 2},
                 {2, {false, false, true}, 0},
                 {7, {true, false, false}, 0},
                 {-2, {true, false, false}, 0}};
    // An index in range shows its car and stores the next, with 2 wrapping to 0. An index out of
    // range, such as 7 or -2, shows car 0 and stores 0, not 1. The passes share one scene, so the
    // car of the previous pass must also be hidden again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::Prefs::SetInt(kPremiumCarKey, c.stored);
        popups->CloseCompletePopup();
        EXPECT_EQ(shown(popups->carsArr), c.display);
        EXPECT_EQ(engine::Prefs::GetInt(kPremiumCarKey), c.next);
        EXPECT_FALSE(shown(popups->Panel_PopupLevelComplete));
        EXPECT_FALSE(shown(popups->winSlideRewardPanel));
    }
}

// The failed dialog holds game time at 0; its buttons still come.
TEST_F(Popups, DecliningTheReviveBringsTheFailButtonsWhileTheGameIsFrozen) {
    engine::Time::set_timeScale(0);
    process->step();
    popups->ButtonNoThanksFail();
    EXPECT_FALSE(shown(popups->Panel_PopupFail));
    // Game time stands still at scale 0, so the waits use run_seconds instead of the fixture's
    // run. The buttons' delays must be measured in real time to pass.
    process->run_seconds(0.45);
    EXPECT_EQ(shown(popups->Failbuttons), (Shown{false, false, false}));
    process->run_seconds(0.1);
    EXPECT_EQ(shown(popups->Failbuttons), (Shown{true, true, false}));
    process->run_seconds(0.5);
    EXPECT_EQ(shown(popups->Failbuttons), (Shown{true, true, true}));
}

TEST(WinCountdown, FourSecondsThenTheDoubleCoinsVideoIsAskedFor) {
    engine::TestProcess process;
    CountdownTimer* timer = nullptr;
    engine::GameObject* panel = nullptr;
    {
        engine::BuildScope scope;
        engine::GameObject::Create("Game_Manager").AddComponent<Game_Manager>();
        panel = &engine::GameObject::Create("showTimerWinRewardPanel");
        // The panel stays inactive through the build and the first step, so the countdown starts
        // when the test shows it, after double_reward has been cleared.
        panel->SetActive(false);
        panel->AddComponent<engine::Text>();
        timer = &panel->AddComponent<CountdownTimer>();
        timer->isWinPanel = true;
    }
    process->step();
    Game_Manager::statics.double_reward = false;
    panel->SetActive(true);
    auto& text = *panel->GetComponent<engine::Text>();
    ASSERT_TRUE(process->run_game_seconds(0.5));
    EXPECT_EQ(text.text, "3");
    // 3.9 s of the 4 have passed. This text drops part seconds, unlike the timed button: 3.5 left
    // reads "3" and 0.1 left reads "0", so the panel shows "0" while the timer still runs.
    ASSERT_TRUE(process->run_game_seconds(3.4));
    EXPECT_EQ(text.text, "0");
    EXPECT_TRUE(timer->timer_start);
    EXPECT_FALSE(Game_Manager::statics.double_reward);
    ASSERT_TRUE(process->run_game_seconds(0.2));
    EXPECT_FALSE(timer->timer_start);
    EXPECT_TRUE(Game_Manager::statics.double_reward);
    EXPECT_EQ(text.text, "0");
}

} // namespace
