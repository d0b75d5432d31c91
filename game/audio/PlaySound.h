#pragma once

#include "engine/core/Engine.h"
#include "engine/media/AudioSource.h"

#include <string>
#include <vector>

// Small sound operations that screens call after their buttons.
class PlaySound : public engine::Component {
public:
    struct Statics {
        engine::Ref<PlaySound> instance;
    };
    static engine::ProcessStatics<Statics> statics;

    std::vector<engine::Ref<engine::AudioSource>> awakeAudioSources;

    void Awake() override;
    void Start() override;

    // Kept for the buttons bound to them; the menus' sounds play elsewhere.
    void PlayButtonSound() {}
    void BgMusicCheck() {}
    void soundCheck() {}
    void PlaycountDownClipound() {}
    void PlayLetsGoSound() {}

    void PauseBgMusic();
    // A looping source plays its own clip; otherwise `clip` once, or the source's own clip when none is
    // given.
    static void PlayEffect(engine::AudioSource* source, const std::string& clip, float volume, bool loop);
    static void PlayOneShot(engine::AudioSource* source, const std::string& clip, float volume, bool loop);

    static const engine::Operations<PlaySound> operations;
};
