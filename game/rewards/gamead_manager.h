#pragma once

#include "engine/core/Engine.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class Button;
class Text;
} // namespace engine

// The premium-car popup's next display car; wraps to 0.
inline constexpr std::string_view kPremiumCarKey = "premiumcar";

// The level-end popups of a gameplay scene (double-coins countdown, multiplier, premium car to try, the fail
// popup's revive) and the race's timed 200-coin button.
class gamead_manager : public engine::Component {
public:
    // What the popups' videos paid in this scene's race.
    struct Paid {
        int doubled = 0;
        int multiplier = 0; // the multiplier of the last multiplier payment, 0 when none
        int multiplier_coins = 0;
        int timer_coins = 0;
        bool revive_used = false;
    };
    struct Statics {
        engine::Ref<gamead_manager> instance;
        Paid paid;
    };
    static engine::ProcessStatics<Statics> statics;

    using ObjectRef = engine::Ref<engine::GameObject>;
    using Objects = std::vector<ObjectRef>;

    // Win.
    ObjectRef Panel_PopupLevelComplete;
    Objects carsArr;
    ObjectRef PremiumpopupMissButton;
    Objects winbuttons;
    ObjectRef winSlideRewardPanel;
    ObjectRef winslidereward_Missbtn;
    ObjectRef showTimerWinRewardPanel;
    // Fail.
    ObjectRef Panel_PopupFail;
    ObjectRef FailpopupMissButton;
    Objects Failbuttons;
    // The timed button.
    engine::Ref<engine::Button> TimerButton;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Animator> timerAnimator;
    float countdownTime = 30;
    bool isCounting = false;
    bool onetime = false;

    void Start() override;
    void Update() override;

    void showWinTimerPanel();
    void showWinSlidePanel();
    void showwinslide_Missbtn();
    void nomissDoulbebutton();
    void ShowCompletePopup();
    void showPremiummissbutton();
    void ButtonBuyCompletePopup();
    void CloseCompletePopup();
    void showWinDialog();
    void ButtonNoThanksWin();
    void enablewinbtns();
    void enableFirstPairWin();
    void enableWinNext();
    void ButtonMultiRewardSlideCallback(int cash);

    void ShowFailPopup();
    void CloseFailPopup();
    void showFailmissbutton();
    void ButtonRevive();
    void ButtonReviveCallback();
    void callrevive();
    void ButtonNoThanksFail();
    void enableFailbtns();
    void enableFailNext();

    void startTImer();
    void StartCountDown();
    void ResetCountdown();
    void rewardbutton();
    void _Cash_Rewarded(); // NOLINT(bugprone-reserved-identifier): the name content binds
    void stopCountDown();

    // The timed button's text for the seconds left: "00:30" down to "00:01".
    static std::string timer_text(float seconds_left);
    // What this race's popups paid, for the result line: "double +2140 multiplier x5 +10700 timer +200
    // revive used"; empty when nothing.
    static std::string payments();

    static const engine::Operations<gamead_manager> operations;

private:
    void show_notice(std::string text);
    void play_timer_state(const std::string& state);
    engine::Routine count_in();
    engine::Routine call_after_realtime(float seconds, std::string operation);
    void give_trial_car();

    engine::RoutineHandle count_in_;
};
