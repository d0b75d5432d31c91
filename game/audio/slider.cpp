/*
 * Drives the volume slider and its on/off switch, using the same preference keys as SoundsAll.
 * Muting here both zeroes the listener's volume and pauses it, and onbtn undoes both. The level is
 * saved apart from the on/off choice, so it survives a mute.
 */
#include "game/audio/slider.h"

#include "engine/media/AudioListener.h"
#include "game/audio/SoundsAll.h"
#include "game/menu/MenuCalls.h"

engine::ProcessStatics<slider::Statics> slider::statics;

const engine::Operations<slider> slider::operations{
    {"changevolume", &slider::changevolume},
    {"onbtn", &slider::onbtn},
    {"offbtn", &slider::offbtn},
};

using engine::AudioListener;
using engine::Prefs;

void slider::Awake() {
    statics.instance = this;
}

void slider::Start() {
    const float volume = Prefs::GetFloat(kVolumeKey);
    if (volumeslider) {
        volumeslider->set_value(volume);
    }
    AudioListener::set_volume(volume);
    const bool sound_on = Prefs::GetInt(kSoundsKey) == 0;
    AudioListener::set_pause(!sound_on);
    show_switch(sound_on);
    if (volumeslider) {
        volumeslider->interactable = sound_on;
    }
}

void slider::changevolume() {
    // While muted, a moved slider must neither make the listener audible nor change the saved
    // level.
    if (Prefs::GetInt(kSoundsKey) != 0) {
        return;
    }
    AudioListener::set_volume(slider_value());
    Prefs::SetFloat(kVolumeKey, slider_value());
}

void slider::onbtn() {
    // This must be stored before the call at the end, because tap_to_play_button does nothing
    // while the key reads muted.
    Prefs::SetInt(kSoundsKey, 0);
    if (volumeslider) {
        volumeslider->interactable = true;
    }
    AudioListener::set_pause(false);
    AudioListener::set_volume(slider_value());
    show_switch(true);
    Prefs::SetFloat(kVolumeKey, slider_value());
    if (SoundsAll* menu = SoundsAll::statics.instance.get()) {
        menu->tap_to_play_button(); // a menu opened muted starts its music's rotation now
    }
}

// The slider keeps the level to return to.
void slider::offbtn() {
    Prefs::SetInt(kSoundsKey, 1);
    if (volumeslider) {
        volumeslider->interactable = false;
    }
    AudioListener::set_volume(0.0f);
    AudioListener::set_pause(true);
    show_switch(false);
    // Saves the slider's level, not the listener's 0. With the slider at 0.6, the listener drops
    // to 0, 0.6 is stored, and onbtn returns to 0.6.
    Prefs::SetFloat(kVolumeKey, slider_value());
}

float slider::slider_value() const {
    return volumeslider ? volumeslider->value() : Prefs::GetFloat(kVolumeKey);
}

void slider::show_switch(bool sound_on) {
    menu::set_active(off, !sound_on);
    menu::set_active(on, sound_on);
}
