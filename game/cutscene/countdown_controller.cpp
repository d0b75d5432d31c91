/*
 * Runs the countdown as a timeline: its start resets the time scale, fades the HUD out and begins
 * the beeps, and its end switches the object off, brings the HUD back and hands over to
 * Game_Manager.
 */
#include "game/cutscene/countdown_controller.h"

#include "engine/media/PlayableDirector.h"
#include "engine/ui/CanvasGroup.h"
#include "game/audio/PlaySound.h"
#include "game/race/Game_Manager.h"

engine::ProcessStatics<countdown_controller::Statics> countdown_controller::statics;

void countdown_controller::show_hud(bool shown) {
    if (!game_play_ui) {
        return;
    }
    if (auto* group = game_play_ui->GetComponent<engine::CanvasGroup>()) {
        group->set_alpha(shown ? 1.0f : 0.0f);
        group->interactable = shown;
    }
}

void countdown_controller::start_steps() {
    engine::Time::set_timeScale(1);
    show_hud(false);
    statics.instance = this;
    StartCoroutine(beeps());
}

engine::Routine countdown_controller::beeps() {
    // The cast drops the fraction: a 3.7 second timeline beeps three times, at 0, 1 and 2 seconds,
    // and no director means no beep.
    const int seconds = director ? static_cast<int>(director->duration) : 0;
    for (int i = 0; i < seconds; ++i) {
        if (PlaySound* sound = PlaySound::statics.instance.get()) {
            sound->PlaycountDownClipound();
        }
        co_await engine::WaitForSeconds{1};
    }
}

void countdown_controller::end_steps() {
    gameObject().SetActive(false);
    show_hud(true);
    if (PlaySound* sound = PlaySound::statics.instance.get()) {
        sound->PlayLetsGoSound();
    }
    if (Game_Manager* hub = Game_Manager::statics.instance.get()) {
        hub->Tap_ToContinue();
    }
}
