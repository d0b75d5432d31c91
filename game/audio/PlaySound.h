#pragma once

#include "engine/core/Engine.h"
#include "engine/media/AudioSource.h"

#include <string>
#include <string_view>
#include <vector>

// Small sound operations that screens call after their buttons.
class PlaySound : public engine::Component {
public:
    struct Statics {
        engine::Ref<PlaySound> instance;
    };
    static engine::ProcessStatics<Statics> statics;

    std::vector<engine::Ref<engine::AudioSource>> awakeAudioSources;
    // What the sound operations below play their clips on; an absent one plays nothing.
    engine::Ref<engine::AudioSource> buttonSound;
    engine::Ref<engine::AudioSource> countdownSound;
    engine::Ref<engine::AudioSource> letsGoSound;
    engine::Ref<engine::AudioSource> coinSound;

    void Awake() override;
    void Start() override;

    void PlayButtonSound() { play_own_clip(buttonSound); }
    void BgMusicCheck() {}
    void soundCheck() {}
    void PlaycountDownClipound() { play_own_clip(countdownSound); }
    void PlayLetsGoSound() { play_own_clip(letsGoSound); }
    void PlayCoinSound() { play_own_clip(coinSound); }

    void PauseBgMusic();
    // A looping source plays its own clip; otherwise `clip` once, or the source's own clip when none is
    // given.
    static void PlayEffect(engine::AudioSource* source, const std::string& clip, float volume, bool loop);
    static void PlayOneShot(engine::AudioSource* source, const std::string& clip, float volume, bool loop);
    // Plays `clip` once from an object of its own at `position`, which goes when the clip has played (at
    // the end of this frame when no sound is made); an empty clip plays nothing.
    static void PlayClipAtPoint(std::string_view clip, engine::Vector3 position, float volume);

private:
    static void play_own_clip(const engine::Ref<engine::AudioSource>& source);

public:
    static const engine::Operations<PlaySound> operations;
};
