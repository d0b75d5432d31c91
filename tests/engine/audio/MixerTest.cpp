#include "engine/audio/Mixer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioSource.h"
#include "tests/support/Sound.h"
#include "tests/support/TestProcess.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::audio::AudioFrame;
using engine::audio::ClipBank;
using engine::audio::ClipSpec;
using engine::audio::kSampleRate;
using engine::audio::Layer;
using engine::audio::Mixer;
using engine::audio::Wave;

constexpr std::size_t kFrame = kSampleRate / 50; // 20 ms

// A steady tone of 0.1 s (RMS 0.5 / sqrt 2), a 0.3 s one and another 0.3 s one a fifth above, whose sum with
// the first has the same RMS whatever their phases.
std::shared_ptr<const ClipBank> bank() {
    Layer tone;
    tone.wave = Wave::Sine;
    tone.hz = 441;
    tone.gain = 0.5;
    tone.attack = 0;
    tone.release = 0;
    Layer fifth = tone;
    fifth.hz = 661.5;
    const std::vector<ClipSpec> specs{{"short", 0.1, {tone}}, {"long", 0.3, {tone}}, {"fifth", 0.3, {fifth}}};
    return std::make_shared<const ClipBank>(specs);
}

AudioFrame::Source source(std::uint64_t id, engine::audio::ClipId clip, float gain, bool loop) {
    return {id, clip, 1, gain, 1, loop, true};
}

// RMS of the next `frames` renders, each after applying `frame`.
double play(Mixer& mixer, const AudioFrame& frame, int frames = 1) {
    std::vector<float> out(kFrame * static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        mixer.apply(frame);
        mixer.render(std::span<float>(out).subspan(kFrame * static_cast<std::size_t>(i), kFrame));
    }
    return test_support::rms(out, 0, out.size());
}

constexpr double kFull = 0.3536; // the tone at gain 1

TEST(Mixer, PlaysASourceAtItsGainAndSilentWhenMuted) {
    const auto clips = bank();
    struct Case {
        float gain;
        double rms;
    };
    for (const Case c : {Case{1, kFull}, Case{0.5f, kFull / 2}, Case{0, 0}}) {
        Mixer mixer(*clips);
        AudioFrame frame;
        frame.sources[0] = source(1, *clips->find("long"), c.gain, true);
        frame.source_count = 1;
        play(mixer, frame); // the gain ramps in over the first render
        EXPECT_NEAR(play(mixer, frame, 3), c.rms, 0.01) << "gain " << c.gain;
    }
}

TEST(Mixer, AClipPlayedOnceEndsALoopGoesOnAndPlayAgainRestarts) {
    const auto clips = bank();
    for (const bool loop : {false, true}) {
        Mixer mixer(*clips);
        AudioFrame frame;
        frame.sources[0] = source(1, *clips->find("short"), 1, loop);
        frame.source_count = 1;
        play(mixer, frame, 5); // the clip's 0.1 s
        EXPECT_NEAR(play(mixer, frame, 5), loop ? kFull : 0, 0.01) << "loop " << loop;
        frame.sources[0].generation = 2; // Play() again
        EXPECT_GT(play(mixer, frame, 2), 0.2) << "loop " << loop;
    }
}

TEST(Mixer, OneShotsOverlapEachOtherAndTheSourceAndEndWithTheirSource) {
    const auto clips = bank();
    Mixer mixer(*clips);
    AudioFrame frame;
    frame.sources[0] = {7, *clips->find("long"), 0, 1, 1, false, false}; // plays only one-shots
    frame.source_count = 1;
    frame.shots[0] = {1, 7, *clips->find("long"), 1};
    frame.shot_count = 1;
    play(mixer, frame);
    EXPECT_NEAR(play(mixer, frame, 2), kFull, 0.01);
    frame.shots[1] = {2, 7, *clips->find("fifth"), 1};
    frame.shot_count = 2;
    play(mixer, frame);
    EXPECT_EQ(mixer.voices_sounding(), 2u); // a shot seen again in later frames starts once
    EXPECT_NEAR(play(mixer, frame, 2), kFull * std::sqrt(2.0), 0.01);

    frame.shots[2] = {3, 8, *clips->find("long"), 1}; // started on a source gone before the mixer saw it
    frame.shot_count = 3;
    mixer.apply(frame);
    EXPECT_EQ(mixer.voices_sounding(), 2u);

    frame.source_count = 0; // the source destroyed while both play
    mixer.apply(frame);
    EXPECT_EQ(mixer.voices_sounding(), 0u);
    EXPECT_NEAR(play(mixer, frame, 2), 0, 1e-6);
}

// What the game's objects do reaches a mixer through the frame hook: a sink mixes each frame's samples.
class SourceSound : public ::testing::Test {
protected:
    SourceSound() {
        p.options().clips = bank();
        p.relaunch();
        auto& system = engine::audio::AudioSystem::open(*p);
        mixer = std::make_unique<Mixer>(system.bank());
        system.add_sink([this](const AudioFrame& frame, std::size_t samples) {
            std::vector<float> out(samples);
            mixer->apply(frame);
            mixer->render(out);
            heard.push_back(test_support::rms(out, 0, out.size()));
        });
    }
    double frame_rms() {
        p->step();
        return heard.back();
    }

    engine::TestProcess p;
    std::unique_ptr<Mixer> mixer;
    std::vector<double> heard;
};

TEST_F(SourceSound, VolumeListenerMuteAndADestroyedObjectChangeWhatIsHeard) {
    engine::GameObject& object = engine::GameObject::Create("Music");
    auto& music = object.AddComponent<engine::AudioSource>();
    music.clip = "long";
    music.loop = true;
    music.Play();
    frame_rms();
    EXPECT_NEAR(frame_rms(), kFull, 0.01);
    music.set_volume(0.5f);
    frame_rms();
    EXPECT_NEAR(frame_rms(), kFull / 2, 0.01);
    engine::AudioListener::set_volume(0.5f);
    frame_rms();
    EXPECT_NEAR(frame_rms(), kFull / 4, 0.01);
    engine::AudioListener::set_pause(true);
    frame_rms();
    EXPECT_NEAR(frame_rms(), 0, 1e-6);
    engine::AudioListener::set_pause(false);
    music.mute = true;
    frame_rms();
    EXPECT_NEAR(frame_rms(), 0, 1e-6);
    music.mute = false;
    music.PlayOneShot("long");
    frame_rms();
    EXPECT_EQ(mixer->voices_sounding(), 2u);

    engine::Object::Destroy(&object);
    frame_rms(); // gone at the frame's end
    frame_rms();
    EXPECT_EQ(mixer->voices_sounding(), 0u);
    EXPECT_NEAR(frame_rms(), 0, 1e-6);
}

TEST_F(SourceSound, AnUnknownClipIsSilentAndAnInactiveSourceIsForgotten) {
    engine::GameObject& object = engine::GameObject::Create("Horn");
    auto& horn = object.AddComponent<engine::AudioSource>();
    horn.clip = "no such clip";
    horn.Play();
    horn.PlayOneShot("neither");
    frame_rms();
    EXPECT_EQ(mixer->voices_sounding(), 0u);
    horn.clip = "long"; // resolved again when it changes
    horn.loop = true;
    frame_rms();
    EXPECT_GT(frame_rms(), 0.3);
    object.SetActive(false);
    frame_rms();
    EXPECT_NEAR(frame_rms(), 0, 1e-6);
}

} // namespace
