/*
 * Tests the life of a PlayableDirector: it starts when its object is shown, advances with scaled
 * game time, and raises its stopped event on reaching the end or on Stop, but not on being hidden.
 * Each test builds a CutScene inside a TestProcess, runs frames, and compares state, time and the
 * number of events.
 */
#include "engine/media/PlayableDirector.h"

#include "engine/core/Engine.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::PlayableDirector;
using State = PlayableDirector::PlayState;

// A cut-scene object whose director plays a one-second timeline when shown; counts the stopped events.
struct CutScene {
    // Members are initialised in this order, and director is built from object, so object has to
    // stay first.
    GameObject& object = GameObject::Create("Start_cutscene");
    PlayableDirector& director = make_director(object);
    int stops = 0;

    CutScene() {
        // The listener holds this, so a CutScene must not be copied or moved while its director
        // can still raise the event.
        director.stopped.AddListener([this](PlayableDirector& d) {
            ++stops;
            EXPECT_EQ(&d, &director);
        });
    }
    static PlayableDirector& make_director(GameObject& object) {
        engine::BuildScope scope; // duration set before it wakes and plays
        auto& d = object.AddComponent<PlayableDirector>();
        d.duration = 1.0;
        return d;
    }
};

TEST(PlayableDirector, AdvancesWithGameTimeAndStopsOnceAtTheEnd) {
    engine::TestProcess p; // 60 frames a second
    CutScene scene;
    EXPECT_EQ(scene.director.state(), State::Playing);

    p->run_frames(30);
    EXPECT_NEAR(scene.director.time(), 30.0 / 60.0, 1e-4);
    EXPECT_EQ(scene.stops, 0);

    // At time scale 0, two seconds' worth of frames must neither advance the timeline nor end it.
    engine::Time::set_timeScale(0);
    p->run_frames(120);
    EXPECT_EQ(scene.director.state(), State::Playing);
    EXPECT_EQ(scene.stops, 0);

    engine::Time::set_timeScale(1);
    // About 30 frames remain of the one second; 60 leaves room for rounding.
    EXPECT_TRUE(p->run_until([&] { return scene.stops > 0; }, 60));
    EXPECT_EQ(scene.director.state(), State::Stopped);
    EXPECT_EQ(scene.director.time(), 0.0);
    p->run_frames(120);
    EXPECT_EQ(scene.stops, 1);
}

TEST(PlayableDirector, StopRaisesTheEventOnlyWhenSomethingWasPlaying) {
    engine::TestProcess p;
    CutScene scene;
    p->run_frames(10);
    scene.director.Pause();
    p->run_frames(10);
    const double paused_at = scene.director.time();
    EXPECT_GT(paused_at, 0.0);
    scene.director.Play(); // resumes where it stood
    EXPECT_EQ(scene.director.time(), paused_at);

    scene.director.Stop();
    // The second call finds the director already stopped and raises nothing.
    scene.director.Stop();
    EXPECT_EQ(scene.stops, 1);
    scene.director.Play(); // from the start
    EXPECT_EQ(scene.director.time(), 0.0);
}

TEST(PlayableDirector, HidingEndsPlaybackSilentlyAndShowingReplays) {
    engine::TestProcess p;
    CutScene scene;
    p->run_frames(20);
    scene.object.SetActive(false);
    EXPECT_EQ(scene.director.state(), State::Stopped);
    EXPECT_EQ(scene.stops, 0);

    scene.object.SetActive(true);
    EXPECT_EQ(scene.director.state(), State::Playing);
    EXPECT_EQ(scene.director.time(), 0.0);
    // A replay from the start takes about 60 frames. A count of exactly 1 also shows that hiding
    // added none.
    EXPECT_TRUE(p->run_until([&] { return scene.stops == 1; }, 70));
}

} // namespace
