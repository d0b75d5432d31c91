/*
 * Tests the state that media components and settings keep: what plays, how often it was started,
 * which material a renderer owns, and when process-wide or scene-wide values go back to their
 * defaults. Nothing is heard or drawn; the tests drive objects, frames and scene loads through a
 * TestProcess and then read the state back. Several of them check that a call on an inactive
 * object is refused and leaves state and counters alone.
 */
#include "engine/core/Engine.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/RenderSettings.h"
#include "engine/media/Renderer.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using engine::GameObject;

// Volume and pause are reached through static calls, yet a relaunch must bring back the defaults
// of 1 and not paused.
TEST(AudioListener, StateBelongsToTheProcess) {
    engine::TestProcess p;
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());
    engine::AudioListener::set_volume(0.3f);
    engine::AudioListener::set_pause(true);

    p.relaunch();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());
}

TEST(AudioSource, EnablingPlaysDisablingStopsAndAnInactiveSourceRefuses) {
    engine::TestProcess p;
    GameObject& music = GameObject::Create("Track1");
    auto& track = music.AddComponent<engine::AudioSource>(); // plays when enabled
    EXPECT_TRUE(track.isPlaying());
    track.Pause();
    EXPECT_FALSE(track.isPlaying());
    track.UnPause();
    EXPECT_TRUE(track.isPlaying());

    track.set_enabled(false);
    EXPECT_FALSE(track.isPlaying());
    track.Play();
    track.PlayOneShot("click");
    EXPECT_FALSE(track.isPlaying());
    EXPECT_TRUE(p->log().contains("AudioSource.Play: \"Track1\" is disabled or inactive"));

    track.set_enabled(true);
    EXPECT_TRUE(track.isPlaying());
    // The two plays are the first enabling and this one. UnPause, the refused Play and the
    // one-shots do not count.
    EXPECT_EQ(track.playCount(), 2);
    track.PlayOneShot("click", 0.5f);
    // One entry shows that the one-shot tried while disabled was not kept.
    ASSERT_EQ(track.oneShots().size(), 1u);
    EXPECT_EQ(track.oneShots()[0].clip, "click");

    // The flag is consulted at each activation, not just at the first.
    track.playOnAwake = false;
    music.SetActive(false);
    music.SetActive(true);
    EXPECT_FALSE(track.isPlaying());
}

TEST(ParticleSystem, AOneShotEffectEndsAfterItsDurationALoopRunsOn) {
    engine::TestProcess p;
    GameObject& object = GameObject::Create("flag_particle");
    engine::ParticleSystem* burst = nullptr;
    engine::ParticleSystem* loop = nullptr;
    {
        // Components wake when the scope ends, so burst already has playOnAwake off by then and
        // stays silent, while loop starts with its defaults.
        engine::BuildScope scope;
        burst = &object.AddComponent<engine::ParticleSystem>();
        burst->playOnAwake = false;
        burst->loop = false;
        burst->duration = 0.49f;
        loop = &object.AddComponent<engine::ParticleSystem>();
    }
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_TRUE(loop->isPlaying());
    burst->Play();
    // At 60 frames a second, 29 frames make 0.483 s, short of the 0.49 s duration; the 30th makes
    // 0.5 s and ends the burst.
    p->run_frames(29);
    EXPECT_TRUE(burst->isPlaying());
    p->run_frames(1);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_TRUE(loop->isPlaying());

    object.SetActive(false);
    burst->Play();
    EXPECT_EQ(burst->playCount(), 1);
}

TEST(Animator, PlaysStatesByNameOnlyOnActiveObjects) {
    engine::TestProcess p;
    GameObject& button = GameObject::Create("TimerButton");
    auto& animator = button.AddComponent<engine::Animator>();
    animator.Play("Timein");
    EXPECT_EQ(animator.currentState(), "Timein");
    // On an inactive object the state and the count stay as they were, and the refusal is logged.
    button.SetActive(false);
    animator.Play("Timeout");
    EXPECT_EQ(animator.currentState(), "Timein");
    EXPECT_EQ(animator.playCount(), 1);
    EXPECT_TRUE(p->log().contains("Animator.Play(\"Timeout\")"));
}

TEST(Renderer, MaterialMakesOneInstancePerRendererAndCopiesMakeTheirOwn) {
    engine::TestProcess p;
    auto shared = std::make_shared<engine::Material>();
    GameObject& arrows = GameObject::Create("Arrows");
    auto& renderer = arrows.AddComponent<engine::Renderer>();
    renderer.sharedMaterial = shared;

    // The first call makes the renderer's own copy and later calls return the same one, so
    // changing the offset leaves the shared material untouched.
    engine::Material& own = renderer.material();
    own.mainTextureOffset = {-0.5f, 0};
    EXPECT_EQ(&renderer.material(), &own);
    EXPECT_EQ(shared->mainTextureOffset, (engine::Vector2{0, 0}));

    GameObject& copy = engine::Object::Instantiate(arrows);
    auto* copied = copy.GetComponent<engine::Renderer>();
    // The copied renderer starts out sharing the original's instance and makes its own on the
    // first material() call, so its offset does not reach back.
    EXPECT_EQ(copied->sharedMaterial.get(), &own);
    copied->material().mainTextureOffset = {-1, 0};
    EXPECT_EQ(own.mainTextureOffset, (engine::Vector2{-0.5f, 0}));

    renderer.sharedMaterial = shared; // a new shared material is instanced again on use
    EXPECT_NE(&renderer.material(), shared.get());
}

TEST(RenderSettings, EachSceneLoadStartsWithoutASkybox) {
    auto sky = std::make_shared<engine::Material>();
    engine::ProcessOptions options;
    // New_Mode sets its skybox while it is being built. The reset therefore has to come before the
    // scene's function runs, or that skybox would be lost.
    options.scenes.add("Loading", [] {}).add("Classic_Mode", [] {}).add("New_Mode", [sky] {
        engine::RenderSettings::set_skybox(sky);
    });
    engine::TestProcess p{options};
    p->step();
    // Set after the first step, so it is the load of Classic_Mode that has to remove it.
    engine::RenderSettings::set_skybox(sky);

    engine::SceneManager::LoadScene("Classic_Mode");
    p->step();
    EXPECT_EQ(engine::RenderSettings::skybox(), nullptr);
    engine::SceneManager::LoadScene("New_Mode");
    p->step();
    EXPECT_EQ(engine::RenderSettings::skybox(), sky);
}

} // namespace
