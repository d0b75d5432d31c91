/*
 * Publishes a shared instance on Awake and offers effect playback through static methods that work
 * on whichever source the caller passes. The operations table maps names to the methods, so that
 * buttons can be bound to them by content.
 */
#include "game/audio/PlaySound.h"

#include "engine/media/AudioListener.h"

engine::ProcessStatics<PlaySound::Statics> PlaySound::statics;

const engine::Operations<PlaySound> PlaySound::operations{
    {"PlayButtonSound", &PlaySound::PlayButtonSound},
    {"BgMusicCheck", &PlaySound::BgMusicCheck},
    {"soundCheck", &PlaySound::soundCheck},
    {"PlaycountDownClipound", &PlaySound::PlaycountDownClipound},
    {"PlayLetsGoSound", &PlaySound::PlayLetsGoSound},
    {"PauseBgMusic", &PlaySound::PauseBgMusic},
};

void PlaySound::Awake() {
    statics.instance = this;
}

void PlaySound::Start() {
    engine::AudioListener::set_volume(1.0f);
}

void PlaySound::PauseBgMusic() {
    for (const engine::Ref<engine::AudioSource>& source : awakeAudioSources) {
        // Entries left unset or whose source is gone are skipped.
        if (source) {
            source->Pause();
        }
    }
}

void PlaySound::PlayEffect(engine::AudioSource* source, const std::string& clip, float volume, bool loop) {
    if (source == nullptr) {
        return;
    }
    if (loop) {
        // Looping ignores both the clip and the volume arguments.
        source->Play();
    } else if (!clip.empty()) {
        source->PlayOneShot(clip, volume);
    } else if (!source->clip.empty()) {
        // Nothing plays when the argument and the source's own clip are both empty.
        source->PlayOneShot(source->clip, volume);
    }
}

void PlaySound::PlayOneShot(engine::AudioSource* source, const std::string& clip, float volume, bool loop) {
    PlayEffect(source, clip, volume, loop);
}
