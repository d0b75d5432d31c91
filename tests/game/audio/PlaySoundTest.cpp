/*
 * Checks how clips are played once: PlayClipAtPoint must make an object that lives as long as its
 * clip, and PlayEffect must choose between looping a source and a one-shot on it. The object is
 * found by name through at_point, whose null means that no such object, or no source on it,
 * exists. The first test alone loads a clip bank and opens the audio system.
 */
#include "game/audio/PlaySound.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/media/AudioSource.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<const engine::audio::ClipBank> chime_bank() {
    const std::vector<engine::audio::ClipSpec> specs{{"chime", 0.5, {engine::audio::Layer{}}}};
    return std::make_shared<const engine::audio::ClipBank>(specs);
}

engine::AudioSource* at_point() {
    engine::GameObject* object = engine::GameObject::Find("One shot audio");
    return object != nullptr ? object->GetComponent<engine::AudioSource>() : nullptr;
}

TEST(PlayClipAtPoint, PlaysTheClipOnceAtThePointAndGoesWhenItHasPlayed) {
    engine::TestProcess p;
    // The bank goes into the options before the relaunch, so that the process starts with it.
    p.options().clips = chime_bank();
    p.relaunch();
    engine::audio::AudioSystem::open(*p);

    PlaySound::PlayClipAtPoint("chime", {1, 2, 3}, 0.4f);
    engine::AudioSource* source = at_point();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->loop);
    EXPECT_EQ(source->clip, "chime");
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);
    EXPECT_EQ(source->transform().position(), (engine::Vector3{1, 2, 3}));
    // The clip's 0.5 lies between the two looks, at 0.4 s and at 0.4 + 0.2 = 0.6 s.
    p->run_game_seconds(0.4);
    EXPECT_NE(at_point(), nullptr);
    p->run_game_seconds(0.2);
    EXPECT_EQ(at_point(), nullptr);

    PlaySound::PlayClipAtPoint("", {}, 1); // no clip: nothing to play
    EXPECT_EQ(at_point(), nullptr);
}

TEST(PlayClipAtPoint, WithoutSoundTheObjectGoesAtTheFramesEnd) {
    engine::TestProcess p;
    PlaySound::PlayClipAtPoint("chime", {}, 1);
    EXPECT_NE(at_point(), nullptr);
    p->step();
    EXPECT_EQ(at_point(), nullptr);
}

TEST(PlayEffect, ALoopPlaysTheSourceElseTheClipOrTheSourcesClipOnce) {
    engine::TestProcess p;
    struct Case {
        const char* own_clip;
        const char* clip;
        bool loop;
        bool plays;
        const char* one_shot; // "" for none
    };
    for (const Case c : {Case{"own", "", true, true, ""}, Case{"own", "given", false, false, "given"},
                         Case{"own", "", false, false, "own"}, Case{"", "", false, false, ""}}) {
        // Each case has a source of its own, so no one-shot is left over from the case before.
        auto& source = engine::GameObject::Create("fx").AddComponent<engine::AudioSource>();
        source.Stop(); // it played on being added
        source.clip = c.own_clip;
        PlaySound::PlayEffect(&source, c.clip, 0.5f, c.loop);
        EXPECT_EQ(source.isPlaying(), c.plays) << c.own_clip << "/" << c.clip;
        EXPECT_EQ(source.oneShots().empty() ? "" : source.oneShots()[0].clip, c.one_shot)
            << c.own_clip << "/" << c.clip;
    }
}

} // namespace
