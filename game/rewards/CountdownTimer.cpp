/*
 * Runs a countdown that restarts whenever the panel is enabled and is advanced and drawn in
 * Update. On the win panel its end hands over to the race hub's double-reward video. The panel's
 * own video takes another path: showvideo stops the clock, and callback pays through the hub once
 * the ad reports back.
 */
#include "game/rewards/CountdownTimer.h"

#include "engine/ui/Text.h"
#include "game/race/Game_Manager.h"
#include "game/rewards/Rewdialogmanager.h"
#include "game/rewards/gamead_manager.h"
#include "mediation/entry/NewAdsSettings_RC.h"

#include <cmath>

engine::ProcessStatics<CountdownTimer::Statics> CountdownTimer::statics;

const engine::Operations<CountdownTimer> CountdownTimer::operations{
    {"disableTimer", &CountdownTimer::disableTimer},
    {"showvideo", &CountdownTimer::showvideo},
    {"callback", &CountdownTimer::callback},
};

namespace {

constexpr float countdown_seconds = 4;

} // namespace

void CountdownTimer::OnEnable() {
    timer_start = true;
    totalTime = countdown_seconds;
    currentTime = countdown_seconds;
}

void CountdownTimer::Start() {
    statics.instance = this;
    currentTime = totalTime;
}

void CountdownTimer::Update() {
    if (!timer_start) {
        return;
    }
    currentTime -= engine::Time::deltaTime();
    // Clearing timer_start here makes the run-out happen once per enabling; later frames return at
    // the top.
    if (currentTime <= 0) {
        currentTime = 0;
        timer_start = false;
        if (isWinPanel) {
            if (Game_Manager* hub = Game_Manager::statics.instance.get()) {
                hub->double_reward_video();
            }
        }
        if (isFailPanel) {
            engine::Debug::Log("Timer finished!");
        }
    }
    if (auto* text = GetComponent<engine::Text>()) {
        // Rounded down, so 3.98 s left reads 3 and the last second reads 0. Whole minutes are
        // dropped: 75 s would read 15.
        text->text = std::to_string(static_cast<int>(std::floor(std::fmod(currentTime, 60.0f))));
    }
}

void CountdownTimer::disableTimer() {
    timer_start = false;
}

void CountdownTimer::showvideo() {
    // Stopped before the ad is asked for, or the countdown could run out meanwhile and ask for a
    // second video.
    timer_start = false;
    if (!NewAdsSettings_RC::statics.Instance) {
        return;
    }
    engine::Ref<CountdownTimer> self = this;
    NewAdsSettings_RC::statics.Instance->ShowRewardedAd([self] {
        // The ad answers later, when the panel may be gone, so the reference is tested again.
        if (self) {
            self->callback();
        }
    });
}

// The panel's own video pays what the double-coins video pays, so the notice tells the truth.
void CountdownTimer::callback() {
    // Payment, slide panel and notice are tested separately: a missing one does not hold back the
    // others.
    if (Game_Manager* hub = Game_Manager::statics.instance.get()) {
        hub->pay_double_reward();
    }
    if (gamead_manager::statics.instance) {
        gamead_manager::statics.instance->showWinSlidePanel();
    }
    if (Rewdialogmanager::statics.instance) {
        Rewdialogmanager::statics.instance->ShowDialog("YOU HAVE GOT DOUBLE COINS");
    }
}
