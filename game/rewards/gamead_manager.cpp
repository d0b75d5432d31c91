/*
 * Leads the player through the popups after a won or lost race, with delayed buttons and
 * rewarded-video offers, and runs a timed coin button beside them. A win goes from the multiplier
 * slide to the complete popup, and from there to a trial car or to the plain win buttons; a loss
 * leads to a revive or to the fail buttons. Steps follow one another through operation names and
 * delays, so their order rests on those times and on the onetime flag. What the videos paid is
 * gathered in statics.paid, which Start clears and payments turns into text.
 */
#include "game/rewards/gamead_manager.h"

#include "engine/media/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/main_mode_selection.h"
#include "game/race/Classic_mode_Manager.h"
#include "game/race/Game_Manager.h"
#include "game/rewards/Rewdialogmanager.h"
#include "game/rewards/XmultiScript.h"
#include "game/save/Data_Utility.h"
#include "mediation/entry/NewAdsSettings_RC.h"
#include "mediation/network1/RectBanner_AdManager.h"

#include <cmath>

using engine::Prefs;

engine::ProcessStatics<gamead_manager::Statics> gamead_manager::statics;

// Delayed steps are requested by these strings, through Invoke or call_after_realtime, so renaming
// one means changing it here and at each place that schedules it.
const engine::Operations<gamead_manager> gamead_manager::operations{
    {"showWinTimerPanel", &gamead_manager::showWinTimerPanel},
    {"showWinSlidePanel", &gamead_manager::showWinSlidePanel},
    {"showwinslide_Missbtn", &gamead_manager::showwinslide_Missbtn},
    {"nomissDoulbebutton", &gamead_manager::nomissDoulbebutton},
    {"ShowCompletePopup", &gamead_manager::ShowCompletePopup},
    {"showPremiummissbutton", &gamead_manager::showPremiummissbutton},
    {"ButtonBuyCompletePopup", &gamead_manager::ButtonBuyCompletePopup},
    {"CloseCompletePopup", &gamead_manager::CloseCompletePopup},
    {"showWinDialog", &gamead_manager::showWinDialog},
    {"ButtonNoThanksWin", &gamead_manager::ButtonNoThanksWin},
    {"enablewinbtns", &gamead_manager::enablewinbtns},
    {"enableFirstPairWin", &gamead_manager::enableFirstPairWin},
    {"enableWinNext", &gamead_manager::enableWinNext},
    {"ButtonMultiRewardSlideCallback", &gamead_manager::ButtonMultiRewardSlideCallback},
    {"ShowFailPopup", &gamead_manager::ShowFailPopup},
    {"CloseFailPopup", &gamead_manager::CloseFailPopup},
    {"showFailmissbutton", &gamead_manager::showFailmissbutton},
    {"ButtonRevive", &gamead_manager::ButtonRevive},
    {"ButtonReviveCallback", &gamead_manager::ButtonReviveCallback},
    {"callrevive", &gamead_manager::callrevive},
    {"ButtonNoThanksFail", &gamead_manager::ButtonNoThanksFail},
    {"enableFailbtns", &gamead_manager::enableFailbtns},
    {"enableFailNext", &gamead_manager::enableFailNext},
    {"startTImer", &gamead_manager::startTImer},
    {"StartCountDown", &gamead_manager::StartCountDown},
    {"ResetCountdown", &gamead_manager::ResetCountdown},
    {"rewardbutton", &gamead_manager::rewardbutton},
    {"_Cash_Rewarded", &gamead_manager::_Cash_Rewarded},
    {"stopCountDown", &gamead_manager::stopCountDown},
};

namespace {

constexpr float timer_seconds = 30;
// The notice in _Cash_Rewarded spells out this amount as text, so a change here has to be made
// there too.
constexpr int timer_coins = 200;

void set(const gamead_manager::ObjectRef& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// An index past the end is ignored, so a scene may list fewer buttons or cars than the code asks
// for.
void set_at(const gamead_manager::Objects& objects, std::size_t i, bool shown) {
    if (i < objects.size()) {
        set(objects[i], shown);
    }
}

void hide_all(const gamead_manager::Objects& objects) {
    for (const auto& object : objects) {
        set(object, false);
    }
}

void hide_rect_banner() {
    if (RectBanner_AdManager::statics.Instance) {
        RectBanner_AdManager::statics.Instance->HideRectBannerAd();
    }
}

void show_interstitial() {
    if (NewAdsSettings_RC::statics.Instance) {
        NewAdsSettings_RC::statics.Instance->ShowInterstitialAd();
    }
}

// The callback runs only while this popup manager lives.
void ask_for_video(gamead_manager& self, void (gamead_manager::*reward)(),
                   std::string_view offer = __builtin_FUNCTION()) {
    if (!NewAdsSettings_RC::statics.Instance) {
        return;
    }
    engine::Ref<gamead_manager> target = self;
    // The offer defaults to the name of the method that called ask_for_video, since the builtin is
    // evaluated at the call site: a press on revive passes "ButtonRevive".
    NewAdsSettings_RC::statics.Instance->ShowRewardedAd(
        [target, reward] {
            if (target) {
                (target.get()->*reward)();
            }
        },
        offer);
}

Game_Manager* race() {
    return Game_Manager::statics.instance.get();
}

} // namespace

void gamead_manager::Start() {
    statics.instance = this;
    // The record is static and would outlive the scene, so it is emptied here to count only what
    // is paid from this Start on.
    statics.paid = {};
    startTImer();
}

void gamead_manager::show_notice(std::string text) {
    if (Rewdialogmanager::statics.instance) {
        Rewdialogmanager::statics.instance->ShowDialog(std::move(text));
    }
}

// ---- Win.

void gamead_manager::showWinTimerPanel() {
    set(showTimerWinRewardPanel, true);
}

void gamead_manager::showWinSlidePanel() {
    Game_Manager::race_dialog_layout();
    set(showTimerWinRewardPanel, false);
    if (XmultiScript::statics.instance) {
        XmultiScript::statics.instance->show_xmulti_panel();
    }
    set(winslidereward_Missbtn, false);
    // The way out of the slide panel was just hidden and comes back after 5 seconds, leaving the
    // multiplier offer alone on screen until then.
    Invoke("showwinslide_Missbtn", 5);
}

void gamead_manager::showwinslide_Missbtn() {
    set(winslidereward_Missbtn, true);
}

void gamead_manager::nomissDoulbebutton() {
    showWinSlidePanel();
    show_interstitial();
}

void gamead_manager::ShowCompletePopup() {
    // A level opened by a video skips the trial-car offer and goes straight to the win buttons.
    if (Prefs::GetInt(kLevelFromVideoKey) == 1) {
        set(Panel_PopupLevelComplete, false);
        Invoke("enablewinbtns", 0.2f);
        return;
    }
    // Closing the multiplier and being paid by it both lead here, the second after a 3 second
    // delay. The flag drops the later call while the popup is in use; showWinDialog and
    // enablewinbtns clear it again.
    if (onetime) {
        return;
    }
    onetime = true;
    set(Panel_PopupLevelComplete, true);
    set(PremiumpopupMissButton, false);
    Invoke("showPremiummissbutton", 5);
}

void gamead_manager::showPremiummissbutton() {
    set(PremiumpopupMissButton, true);
}

void gamead_manager::ButtonBuyCompletePopup() {
    ask_for_video(*this, &gamead_manager::CloseCompletePopup);
}

// Runs as the reward of the video asked for in ButtonBuyCompletePopup, so it gives the trial car
// as well as closing the popup.
void gamead_manager::CloseCompletePopup() {
    const int cars = static_cast<int>(carsArr.size());
    const int stored = Prefs::GetInt(kPremiumCarKey);
    // The stored index moves through the cars in turn: with 3 cars, 1 shows car 1 and stores 2,
    // and 2 shows car 2 and stores 0. A value off the list shows car 0 and stores 0. An empty list
    // shows nothing and also stores 0.
    const bool valid = stored >= 0 && stored < cars;
    hide_all(carsArr);
    set_at(carsArr, static_cast<std::size_t>(valid ? stored : 0), true);
    const int next = valid ? stored + 1 : cars;
    Prefs::SetInt(kPremiumCarKey, next >= cars ? 0 : next);
    give_trial_car();
    hide_rect_banner();
    set(Panel_PopupLevelComplete, false);
    set(winSlideRewardPanel, false);
    show_notice("TRY THIS CAR");
    // Three seconds is also the default display time of a notice, so the text has its time before
    // the race moves on.
    Invoke("showWinDialog", 3);
}

// The car to try becomes the selected car and stays so, as any selected car does; what is owned is untouched.
void gamead_manager::give_trial_car() {
    const int cars = static_cast<int>(Data_Utility::statics._Player.size());
    // With no players there is no index to choose, and the draw below, which excludes its upper
    // bound, needs at least one.
    if (cars == 0) {
        return;
    }
    Data_Utility::statics.Current_Player = engine::Random::Range(0, cars);
    Data_Utility::Save_And_Reload();
}

void gamead_manager::showWinDialog() {
    onetime = false;
    Game_Manager::race_dialog_layout();
    if (Game_Manager* hub = race()) {
        hub->onNextClick();
    }
}

void gamead_manager::ButtonNoThanksWin() {
    set(winSlideRewardPanel, false);
    set(Panel_PopupLevelComplete, false);
    Invoke("enablewinbtns", 0.3f);
}

// Everything is hidden first, then the first two buttons come after 0.3 seconds and the third
// after 0.5. Coming from ButtonNoThanksWin, which waits 0.3 itself, that is 0.6 and 0.8 seconds
// after the press.
void gamead_manager::enablewinbtns() {
    hide_all(winbuttons);
    onetime = false;
    Invoke("enableFirstPairWin", 0.3f);
    Invoke("enableWinNext", 0.5f);
}

void gamead_manager::enableFirstPairWin() {
    set_at(winbuttons, 0, true);
    set_at(winbuttons, 1, true);
}

void gamead_manager::enableWinNext() {
    set_at(winbuttons, 2, true);
}

// XmultiScript has already added the coins when it calls this, so the sum is only announced here;
// adding it again would pay twice.
void gamead_manager::ButtonMultiRewardSlideCallback(int cash) {
    hide_rect_banner();
    show_notice("YOU HAVE GOT " + std::to_string(cash) + " COINS");
    Invoke("ShowCompletePopup", 3);
}

// ---- Fail.

void gamead_manager::ShowFailPopup() {
    set(Panel_PopupFail, true);
}

void gamead_manager::CloseFailPopup() {
    set(Panel_PopupFail, false);
}

void gamead_manager::showFailmissbutton() {
    set(FailpopupMissButton, true);
}

void gamead_manager::ButtonRevive() {
    ask_for_video(*this, &gamead_manager::ButtonReviveCallback);
}

void gamead_manager::ButtonReviveCallback() {
    hide_rect_banner();
    // The failed dialog holds game time at 0. It must run again before the Invoke below, which
    // counts in game time and would otherwise not fire.
    engine::Time::set_timeScale(1);
    set(Panel_PopupFail, false);
    if (Game_Manager* hub = race()) {
        hub->revive_from_failed();
    }
    statics.paid.revive_used = true;
    show_notice("Bike is being respawn...");
    Invoke("callrevive", 3.1f);
}

void gamead_manager::callrevive() {
    Game_Manager::race_dialog_layout();
}

// The failed dialog holds game time at 0, so its buttons come on real time.
void gamead_manager::ButtonNoThanksFail() {
    if (Game_Manager* hub = race()) {
        if (hub->losing_Cutscene) {
            // It is the parent of the cutscene object that is switched off, so whatever else hangs
            // under that parent goes with it.
            if (engine::Transform* parent = hub->losing_Cutscene->transform().parent()) {
                parent->gameObject().SetActive(false);
            }
        }
        // In mode 1 the scenery is the entry of the classic maps at mode_no, which is checked
        // against the list before use; in the other modes it is the two environments held by the
        // race manager.
        if (Prefs::GetInt(kModeIndexKey) == 1) {
            Classic_mode_Manager* maps = Classic_mode_Manager::statics.instance.get();
            if (maps != nullptr && maps->mode_no >= 0 &&
                maps->mode_no < static_cast<int>(maps->modes.size())) {
                set(maps->modes[static_cast<std::size_t>(maps->mode_no)], false);
            }
        } else {
            set(hub->snow_env, false);
            set(hub->forest_env, false);
        }
    }
    set(Panel_PopupFail, false);
    StartCoroutine(call_after_realtime(0.5f, "enableFailbtns"));
    show_interstitial();
}

void gamead_manager::enableFailbtns() {
    hide_all(Failbuttons);
    set_at(Failbuttons, 0, true);
    set_at(Failbuttons, 1, true);
    // Also in real time, so the third button comes about one second after the press, half a second
    // behind the first two.
    StartCoroutine(call_after_realtime(0.5f, "enableFailNext"));
}

void gamead_manager::enableFailNext() {
    set_at(Failbuttons, 2, true);
}

// The name is taken by value because the routine outlives the call: a reference to the caller's
// temporary string would be dangling after the wait.
engine::Routine gamead_manager::call_after_realtime(float seconds, std::string operation) {
    co_await engine::WaitForSecondsRealtime{seconds};
    engine::call_operation(*this, operation);
}

// ---- The timed button: 30 s counting, 5 s rest, 1 s wait, for the whole scene.

void gamead_manager::startTImer() {
    if (TimerButton) {
        TimerButton->gameObject().SetActive(false);
    }
    Invoke("StartCountDown", 2);
}

void gamead_manager::StartCountDown() {
    if (TimerButton) {
        TimerButton->gameObject().SetActive(true);
    }
    if (timerText) {
        timerText->text = timer_text(timer_seconds);
    }
    // An earlier lead-in that is still waiting is stopped first, so that two of them cannot both
    // start the count.
    StopCoroutine(count_in_);
    count_in_ = StartCoroutine(count_in());
    play_timer_state("Timein");
}

engine::Routine gamead_manager::count_in() {
    co_await engine::WaitForSeconds{1};
    // Update does nothing until this is set, so the label holds at 00:30 during the one second
    // lead-in.
    isCounting = true;
    countdownTime = timer_seconds;
}

void gamead_manager::Update() {
    if (!isCounting) {
        return;
    }
    countdownTime -= engine::Time::deltaTime();
    if (countdownTime > 0) {
        if (timerText) {
            timerText->text = timer_text(countdownTime);
        }
        return;
    }
    // This clears isCounting, so the next cycle is scheduled once and not on every later frame. It
    // also writes "AD" on the label, which the lines below replace with the full time; "AD"
    // remains only after stopCountDown.
    ResetCountdown();
    if (timerText) {
        timerText->text = timer_text(timer_seconds);
    }
    Invoke("StartCountDown", 5);
}

void gamead_manager::ResetCountdown() {
    if (timerText) {
        timerText->text = "AD";
    }
    countdownTime = timer_seconds;
    isCounting = false;
    play_timer_state("Timeout");
}

// A hidden button (the race HUD off at the level end) keeps its state.
void gamead_manager::play_timer_state(const std::string& state) {
    if (timerAnimator && timerAnimator->gameObject().activeInHierarchy()) {
        timerAnimator->Play(state);
    }
}

std::string gamead_manager::timer_text(float seconds_left) {
    // Rounding up keeps 00:00 from showing while time is left: 29.2 reads 00:30 and 8.3 reads
    // 00:09. The minutes are fixed text, so the format holds only below 60 seconds.
    const int whole = static_cast<int>(std::ceil(seconds_left));
    return (whole < 10 ? "00:0" : "00:") + std::to_string(whole);
}

void gamead_manager::rewardbutton() {
    if (Game_Manager* hub = race()) {
        hub->enable_trigger(true);
    }
    ask_for_video(*this, &gamead_manager::_Cash_Rewarded);
}

void gamead_manager::_Cash_Rewarded() {
    engine::Debug::Log("cash");
    Data_Utility::Add_Cash(timer_coins, CoinSource::Video);
    Data_Utility::Save_And_Reload();
    // Adds up over repeated videos, so payments reports the total of the timed button and not the
    // last press.
    statics.paid.timer_coins += timer_coins;
    if (Game_Manager* hub = race()) {
        hub->enable_trigger(false);
    }
    show_notice("YOU HAVE GOT 200 COINS");
}

// Stops the cycle, the count about to begin included.
void gamead_manager::stopCountDown() {
    if (TimerButton) {
        TimerButton->gameObject().SetActive(false);
    }
    // The cycle can be in one of three phases, and each needs its own stop: the cancel covers the
    // rest between counts, StopCoroutine the one second lead-in, and ResetCountdown the running
    // count. Missing one would let the timer carry on.
    CancelInvoke("StartCountDown");
    StopCoroutine(count_in_);
    ResetCountdown();
}

std::string gamead_manager::payments() {
    const Paid& paid = statics.paid;
    std::string line;
    // Puts a space before each part except the first. A x5 multiplier that paid 600 and one timed
    // reward give "multiplier x5 +600 timer +200"; with nothing paid the line is empty.
    auto add = [&line](const std::string& part) { line += line.empty() ? part : " " + part; };
    if (paid.doubled > 0) {
        add("double +" + std::to_string(paid.doubled));
    }
    if (paid.multiplier > 0) {
        add("multiplier x" + std::to_string(paid.multiplier) + " +" + std::to_string(paid.multiplier_coins));
    }
    if (paid.timer_coins > 0) {
        add("timer +" + std::to_string(paid.timer_coins));
    }
    if (paid.revive_used) {
        add("revive used");
    }
    return line;
}
