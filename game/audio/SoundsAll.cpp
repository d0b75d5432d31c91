/*
 * Keeps the saved sound choice, the listener's volume and the two sound buttons in step, and
 * rotates three menu tracks on a timer. Start applies the saved choice, tap_to_play_button arms
 * the rotation by setting `change`, and Update then hands the turn from `change` to `change1` to
 * `change2` and back. The code here sets at most one of these flags at a time. The coin labels are
 * refilled from Data_Utility's total at the start and after a video reward.
 */
#include "game/audio/SoundsAll.h"

#include "engine/media/AudioListener.h"
#include "game/audio/PlaySound.h"
#include "game/menu/MenuCalls.h"
#include "game/save/Data_Utility.h"

engine::ProcessStatics<SoundsAll::Statics> SoundsAll::statics;

const engine::Operations<SoundsAll> SoundsAll::operations{
    {"tap_to_play_button", &SoundsAll::tap_to_play_button},
    {"update_earnings", &SoundsAll::update_earnings},
    {"sounds", &SoundsAll::sounds},
    {"rewardedcoins", &SoundsAll::rewardedcoins},
    {"after_watchvidedoo", &SoundsAll::after_watchvidedoo},
    {"showTollbayGame", &SoundsAll::showTollbayGame},
};

using engine::AudioListener;
using engine::Prefs;

void SoundsAll::Awake() {
    statics.instance = this;
}

void SoundsAll::Start() {
    // The statics outlive the component, so a menu loaded again would otherwise resume a rotation
    // phase and timer left by the one before.
    statics.for_car_unlock = false;
    statics.for_level_unlock = false;
    statics.change = false;
    statics.change1 = false;
    statics.change2 = false;
    statics.video_for_unlock = false;
    countSongs = 0;
    statics.counterTimer = 0.0f;
    // The volume is seeded once only, so a level the player picks later is not put back to 1 at
    // the next start.
    if (Prefs::GetInt(kFirstTimeKey) == 0) {
        Prefs::SetInt(kFirstTimeKey, 1);
        Prefs::SetFloat(kVolumeKey, 1.0f);
    }
    const int sound = Prefs::GetInt(kSoundsKey);
    if (sound == 0) {
        AudioListener::set_volume(Prefs::GetFloat(kVolumeKey));
        // Track 0 starts here, but no phase flag is set, so it does not hand over to track 1 until
        // tap_to_play_button is called.
        if (!allSongsMM.empty() && allSongsMM[0]) {
            allSongsMM[0]->Play();
        }
        show_sound_buttons(true);
    } else if (sound == 1) {
        AudioListener::set_volume(0.0f);
        show_sound_buttons(false);
    }
    update_earnings();
    menu::log_event("drift_menu_start");
}

void SoundsAll::Update() {
    statics.counterTimer += engine::Time::deltaTime();
    // One phase is handled per frame, and each handover disables the old track before it enables
    // the next. The turns last 30, 48 and 52 seconds, so a full cycle takes about 130 seconds. The
    // timer restarts from 0 at a handover: a turn that ends at 30.01 drops the extra 0.01.
    if (statics.change) {
        if (statics.counterTimer >= track0_seconds) {
            engine::Debug::Log("when counter is 40");
            set_track(0, false);
            set_track(1, true);
            statics.counterTimer = 0.0f;
            statics.change = false;
            statics.change1 = true;
        }
    } else if (statics.change1) {
        if (statics.counterTimer >= track1_seconds) {
            engine::Debug::Log("when counter is 15");
            set_track(1, false);
            set_track(2, true);
            statics.counterTimer = 0.0f;
            statics.change1 = false;
            statics.change2 = true;
        }
    } else if (statics.change2) {
        if (statics.counterTimer >= track2_seconds) {
            engine::Debug::Log("when counter is 15");
            set_track(2, false);
            set_track(0, true);
            statics.counterTimer = 0.0f;
            statics.change2 = false;
            statics.change = true;
        }
    }
}

void SoundsAll::tap_to_play_button() {
    // Callers that unmute must store 0 under this key first, or the call ends here and the
    // rotation stays off.
    if (Prefs::GetInt(kSoundsKey) != 0) {
        return;
    }
    // A second call while the rotation runs (the store's start) leaves it alone: setting the first phase
    // again would enable a second track beside the one playing.
    if (statics.change || statics.change1 || statics.change2) {
        return;
    }
    if (!allSongsMM.empty() && allSongsMM[0] && !allSongsMM[0]->isPlaying()) {
        allSongsMM[0]->Play();
    }
    statics.change = true;
    statics.counterTimer = 0.0f; // track 0 gets its whole turn, however long the menu waited muted
}

void SoundsAll::update_earnings() {
    const std::string cash = std::to_string(Data_Utility::statics.Total_Cash);
    for (const engine::Ref<engine::Text>& label : AllCash) {
        if (label) {
            label->text = cash;
        }
    }
}

// `name` tells which button was pressed, not the state wanted: "soundOn" mutes and "soundsOff"
// brings the sound back. The test of the saved value makes a repeated press do nothing.
void SoundsAll::sounds(const std::string& name) {
    const int sound = Prefs::GetInt(kSoundsKey);
    if (name == "soundOn" && sound == 0) {
        AudioListener::set_volume(0.0f);
        show_sound_buttons(false);
        Prefs::SetInt(kSoundsKey, 1);
    } else if (name == "soundsOff" && sound == 1) {
        AudioListener::set_volume(Prefs::GetFloat(kVolumeKey));
        show_sound_buttons(true);
        Prefs::SetInt(kSoundsKey, 0);
        tap_to_play_button(); // a menu opened muted starts its music's rotation now
    }
}

void SoundsAll::rewardedcoins() {
    statics.video_for_unlock = false;
    // The callback may run after the menu has gone, so it holds a Ref and tests it instead of
    // capturing a bare `this`.
    menu::show_rewarded([self = engine::Ref<SoundsAll>(this)] {
        if (self) {
            self->after_watchvidedoo();
        }
    });
}

void SoundsAll::after_watchvidedoo() {
    Data_Utility::Add_Cash(200, CoinSource::Video);
    Data_Utility::Save_And_Reload();
    // The labels read Total_Cash, so they are refreshed only after the coins have been added and
    // saved.
    update_earnings();
    if (PlaySound* sound = PlaySound::statics.instance.get()) {
        sound->PlayCoinSound();
    }
    menu::show_notice("YOU HAVE GOT 200 COINS");
}

void SoundsAll::showTollbayGame() {
    engine::Device::OpenURL(tollbay_url);
}

// A rotated track is switched by its source's enabled flag, so an enabled source plays again.
void SoundsAll::set_track(std::size_t index, bool enabled) {
    // The list may hold fewer than three tracks or an empty slot. Such a track is skipped, yet its
    // turn in Update still lasts its full time.
    if (index < allSongsMM.size() && allSongsMM[index]) {
        allSongsMM[index]->set_enabled(enabled);
    }
}

void SoundsAll::show_sound_buttons(bool on) {
    menu::set_active(soundOff, !on);
    menu::set_active(soundOn, on);
}
