/*
 * Loads two sound preferences into shared statics on Awake, first saving 1 for a key that is
 * missing.
 */
#include "game/audio/MyAudioSettings.h"

engine::ProcessStatics<MyAudioSettings::Statics> MyAudioSettings::statics;

namespace {
int seeded(std::string_view key) {
    // A stored 0 counts as present and is kept.
    if (!engine::Prefs::HasKey(key)) {
        engine::Prefs::SetInt(key, 1);
        engine::Prefs::Save();
    }
    return engine::Prefs::GetInt(key);
}
} // namespace

void MyAudioSettings::Awake() {
    statics.soundEffects = seeded(kSfxKey);
    statics.background = seeded(kBackgroundSoundKey);
}
