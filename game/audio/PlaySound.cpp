/*
 * Plays short interface sounds on the sources assigned to the component. The button, countdown,
 * lets-go and coin operations go through play_own_clip to PlayEffect, which picks the clip, while
 * PlayClipAtPoint needs no assigned source and builds a temporary one. Awake publishes the
 * component in statics.instance, through which other code such as SoundsAll reaches it.
 */
#include "game/audio/PlaySound.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Process.h"
#include "engine/media/AudioListener.h"

engine::ProcessStatics<PlaySound::Statics> PlaySound::statics;

const engine::Operations<PlaySound> PlaySound::operations{
    {"PlayButtonSound", &PlaySound::PlayButtonSound},
    {"BgMusicCheck", &PlaySound::BgMusicCheck},
    {"soundCheck", &PlaySound::soundCheck},
    {"PlaycountDownClipound", &PlaySound::PlaycountDownClipound},
    {"PlayLetsGoSound", &PlaySound::PlayLetsGoSound},
    {"PlayCoinSound", &PlaySound::PlayCoinSound},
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
        if (source) {
            source->Pause();
        }
    }
}

void PlaySound::PlayEffect(engine::AudioSource* source, const std::string& clip, float volume, bool loop) {
    if (source == nullptr) {
        return;
    }
    // A given clip goes before the source's own, and with neither the call is silent. The looping
    // branch starts the source as it is set up and uses neither `clip` nor `volume`.
    if (loop) {
        source->Play();
    } else if (!clip.empty()) {
        source->PlayOneShot(clip, volume);
    } else if (!source->clip.empty()) {
        source->PlayOneShot(source->clip, volume);
    }
}

void PlaySound::PlayOneShot(engine::AudioSource* source, const std::string& clip, float volume, bool loop) {
    PlayEffect(source, clip, volume, loop);
}

// The empty clip makes PlayEffect fall back to the source's own clip, once and at volume 1. An
// absent, disabled or inactive source is skipped before that.
void PlaySound::play_own_clip(const engine::Ref<engine::AudioSource>& source) {
    if (source && source->isActiveAndEnabled()) {
        PlayEffect(source.get(), {}, 1.0f, false);
    }
}

void PlaySound::PlayClipAtPoint(std::string_view clip, engine::Vector3 position, float volume) {
    if (clip.empty()) {
        return;
    }
    engine::GameObject& object = engine::GameObject::Create("One shot audio");
    object.transform().set_position(position);
    engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.clip = std::string(clip);
    source.set_volume(volume);
    source.Play();
    const engine::audio::AudioSystem* sound = engine::audio::AudioSystem::of(engine::Process::current());
    engine::Object::Destroy(&object,
                            sound != nullptr ? static_cast<float>(sound->bank().seconds(clip)) : 0.0f);
}
