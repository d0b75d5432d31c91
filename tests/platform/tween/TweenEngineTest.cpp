/*
 * Drives tweens through a real engine process with a fixed frame time and checks values at chosen
 * moments. Tests create tweens on one shared object, run a number of frames and compare the result
 * with the value worked out for that time. They cover timing, loops, sequences, pausing and
 * killing, and what happens when a target or another tween goes away in the middle of a run.
 * Checks at the end of a tween usually run a frame beyond its duration.
 */
#include "platform/tween/TweenEngine.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "platform/tween/Tweens.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using namespace platform::tween;

namespace {

// At a tenth of a second per frame, ten frames make one second, so frame counts below read
// directly as tenths.
ProcessOptions tenth_second_frames() {
    ProcessOptions options;
    options.frame_time = 0.1;
    return options;
}

// Members are built in the order they are declared: the process has to exist before the object is
// created in it, and the object before its transform is taken.
class TweenEngineTest : public ::testing::Test {
protected:
    TestProcess p{tenth_second_frames()};
    GameObject& object = GameObject::Create("Panel");
    Transform& t = object.transform();
};

TEST_F(TweenEngineTest, AMoveRunsFromItsFirstFrameToItsEndThenCallsBackOnce) {
    int done = 0;
    t.set_localPosition({10, 0, 0});
    Tween move = Tweens::LocalMove(t, {20, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    // Half of a one-second move from 10 to 20 gives 15.
    p->run_frames(5);
    EXPECT_NEAR(t.localPosition().x, 15.0f, 1e-4f);
    EXPECT_TRUE(move.IsActive());
    p->run_frames(6);
    EXPECT_FLOAT_EQ(t.localPosition().x, 20.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(Tweens::Count(t), 0);
    move.SetLoops(3).Kill(true); // a handle to an ended tween is harmless
    EXPECT_EQ(done, 1);
}

// Game time stops at time scale 0; unscaled tweens go on (paused popups).
TEST_F(TweenEngineTest, GameTimeTweensHoldAtTimeScaleZeroAndUnscaledOnesRun) {
    auto& group = object.AddComponent<CanvasGroup>();
    Time::set_timeScale(0.0f);
    p->step();
    // The scale tween runs on game time and the fade, through SetUpdate(true), on unscaled time.
    // After five frames the scale has not moved and the fade is halfway.
    Tweens::Scale(t, 2.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Fade(group, 0.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    p->run_frames(5);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-4f);
    Time::set_timeScale(1.0f);
    p->run_frames(6);
    // Only the six frames since time resumed count for the scale: 1 + 0.6 = 1.6. The fade has had
    // 1.1 seconds and is finished.
    EXPECT_NEAR(t.localScale().x, 1.6f, 1e-4f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
}

// Three frames of delay pass before the object is moved to 4, and two more before the tween
// begins. Five frames of movement then cover half of the way from 4 to 10, giving 7. A start value
// read at creation would give 5.
TEST_F(TweenEngineTest, ADelayWaitsBeforeTheStartValueIsRead) {
    t.set_localPosition({0, 0, 0});
    Tweens::LocalMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    p->run_frames(3);
    t.set_localPosition({4, 0, 0}); // moved by someone else during the delay
    p->run_frames(7);
    EXPECT_NEAR(t.localPosition().x, 4.0f + 6.0f * 0.5f, 1e-4f);
}

struct LoopCase {
    LoopType type;
    float at_1_5; // x after 1.5 loops of a linear 0 -> 10 move
    float at_2_0;
};

// In the second loop Restart jumps back to 0, Yoyo runs from 10 back to 0, and Incremental carries
// on from 10 to 20. That is why the three kinds end at 10, 0 and 20.
TEST_F(TweenEngineTest, LoopKinds) {
    for (const LoopCase& c : {LoopCase{LoopType::Restart, 5.0f, 10.0f}, LoopCase{LoopType::Yoyo, 5.0f, 0.0f},
                              LoopCase{LoopType::Incremental, 15.0f, 20.0f}}) {
        // Each kind leaves x somewhere else, so the start is set again for the next one.
        t.set_localPosition({0, 0, 0});
        Tweens::LocalMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(2, c.type);
        p->run_frames(15);
        EXPECT_NEAR(t.localPosition().x, c.at_1_5, 1e-3f) << static_cast<int>(c.type);
        p->run_frames(6);
        EXPECT_NEAR(t.localPosition().x, c.at_2_0, 1e-3f) << static_cast<int>(c.type);
        EXPECT_EQ(Tweens::Count(t), 0);
    }
    EXPECT_EQ(default_loop_type, LoopType::Restart);
}

// Ten frames make one loop. The lowest scale is sampled in each, and equal lows show that the
// punch does not drift as it repeats.
TEST_F(TweenEngineTest, AnEndlessPunchComesBackToItsStartEveryLoop) {
    Tweens::PunchScale(t, {-0.1f, -0.1f, -0.1f}, 1.0f, 0, 1.0f).SetLoops(-1);
    std::vector<float> lows;
    for (int loop = 0; loop < 3; ++loop) {
        float low = 1.0f;
        for (int f = 0; f < 10; ++f) {
            p->step();
            low = std::min(low, t.localScale().x);
        }
        lows.push_back(low);
        EXPECT_NEAR(t.localScale().x, 1.0f, 1e-4f) << loop;
    }
    EXPECT_NEAR(lows[1], lows[0], 1e-5f);
    EXPECT_NEAR(lows[2], lows[0], 1e-5f);
    // Without this check a punch that never moved the scale would pass as well.
    EXPECT_LT(lows[0], 0.95f);
    EXPECT_EQ(Tweens::Count(t), 1);
}

// The rotation is applied as an amount, not as a target angle: 30 and 390 degrees are the same
// pose, so aiming for the end would not turn at all. Halfway it reads 30 + 180 = 210, and at the
// end 390 reads as 30 again.
TEST_F(TweenEngineTest, RotateByAddsAboutTheLocalAxesBeyondAFullTurn) {
    t.set_localEulerAngles({0, 0, 30});
    Tweens::RotateBy(t, {0, 0, 360}, 0.8f).SetEase(Ease::Linear);
    p->run_frames(4);
    EXPECT_NEAR(t.localEulerAngles().z, 210.0f, 1e-2f);
    p->run_frames(5);
    EXPECT_NEAR(t.localEulerAngles().z, 30.0f, 1e-2f);
}

// DECISIONS M20: a tween never outlives its target, and no callback runs for a target that is gone.
TEST_F(TweenEngineTest, TweensDieWithTheirTargetAndAreKilledByTargetInOneCall) {
    GameObject& other = GameObject::Create("Other");
    int called = 0;
    Tweens::PunchScale(t, {1, 1, 1}, 1.0f).SetLoops(-1);
    Tweens::RotateBy(t, {0, 0, 90}, 1.0f).OnComplete([&] { ++called; });
    Tweens::ShakeScale(other.transform(), 1.0f, {1, 1, 0}, 0, 0.0f, false).SetLoops(-1);
    Sequence s = Tweens::NewSequence(other);
    s.AppendInterval(0.5f).AppendCallback([&] { ++called; });
    p->run_frames(2);
    // Only 0.2 seconds have passed, so the sequence on this object has not reached its callback at
    // 0.5 and must never run it.
    Object::Destroy(other);
    p->run_frames(10);
    EXPECT_EQ(called, 1); // only the rotation's completion
    // What remains is the endless punch on the first object.
    EXPECT_EQ(TweenEngine::current().Count(), 1);

    Tweens::Scale(t, 3.0f, 1.0f).OnComplete([&] { ++called; });
    // Passing true completes what it kills, so the scale jumps to 3 and its callback runs, raising
    // the count to 2.
    EXPECT_EQ(Tweens::Kill(object, true), 2); // the endless punch and the scale, through the game object
    EXPECT_FLOAT_EQ(t.localScale().x, 3.0f);
    EXPECT_EQ(called, 2);
    EXPECT_EQ(TweenEngine::current().Count(), 0);
}

TEST_F(TweenEngineTest, ASequencePlacesItsItemsAndCallbacksOnOneLine) {
    std::vector<std::string> journal;
    auto& image = object.AddComponent<Image>();
    Sequence s = Tweens::NewSequence(object);
    // The move and the fade share 0 to 0.5 s, the callback falls at 0.5, the gap lasts until 0.8
    // and the second move until 1.0.
    s.Append(Tweens::LocalMove(t, {10, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::Fade(image, 0.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { journal.push_back("moved"); })
        .AppendInterval(0.3f)
        .Append(Tweens::LocalMove(t, {10, 5, 0}, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
            journal.push_back("up");
        }))
        .OnComplete([&] { journal.push_back("done"); });
    p->run_frames(3);
    // At 0.3 of 0.5 seconds both are 60 percent done: x is 6 and alpha is 1 - 0.6 = 0.4.
    EXPECT_NEAR(t.localPosition().x, 6.0f, 1e-4f);
    EXPECT_NEAR(image.color.a, 0.4f, 1e-4f);
    p->run_frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"moved"}));
    p->run_frames(3);
    EXPECT_NEAR(t.localPosition().y, 2.5f, 1e-3f); // the second move starts where the first ended
    p->run_frames(2);
    // The last item's own completion comes before that of the whole sequence.
    EXPECT_EQ(journal, (std::vector<std::string>{"moved", "up", "done"}));
    EXPECT_FLOAT_EQ(t.localPosition().y, 5.0f);
}

TEST_F(TweenEngineTest, ARestartingSequenceRunsItsLineAgainFromTheStart) {
    int calls = 0;
    t.set_localPosition({0, 0, 0});
    Sequence s = Tweens::NewSequence(object);
    s.Append(Tweens::LocalMove(t, {10, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .SetLoops(-1);
    // The line is 0.5 seconds long, so 0.7 is 0.2 into the second loop and x is 4. At 1.7 seconds
    // three loops have ended, one callback for each.
    p->run_frames(7);
    EXPECT_NEAR(t.localPosition().x, 4.0f, 1e-3f);
    p->run_frames(10);
    EXPECT_EQ(calls, 3);
    s.Append(Tweens::Scale(t, 2.0f, 1.0f)); // too late: refused with a line
    EXPECT_TRUE(p->log().contains("after it started"));
}

// The first callback adds a tween and kills another while the engine is working through its
// tweens. Killing by transform ends the scale but leaves the new delayed call, which was made on
// the game object, so one tween remains.
TEST_F(TweenEngineTest, CallbacksMayStartAndKillTweensDuringAPass) {
    int second_done = 0;
    Tween first = Tweens::DelayedCall(object, 0.2f, [&] {
        Tweens::DelayedCall(object, 0.2f, [&] { ++second_done; });
        Tweens::Kill(object.transform());
    });
    Tweens::Scale(t, 2.0f, 5.0f);
    p->run_frames(3);
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(TweenEngine::current().Count(), 1);
    p->run_frames(3);
    EXPECT_EQ(second_done, 1);
    EXPECT_EQ(TweenEngine::current().Count(), 0);
}

TEST_F(TweenEngineTest, APausedTweenHoldsUntilPlayed) {
    Tween grow = Tweens::Scale(t, 2.0f, 1.0f).SetEase(Ease::Linear);
    p->run_frames(2);
    grow.Pause();
    p->run_frames(5);
    EXPECT_NEAR(t.localScale().x, 1.2f, 1e-4f);
    EXPECT_FALSE(grow.IsPlaying());
    grow.Play();
    // Only unpaused frames count: 2 + 3 give 1.5. If the five paused ones counted too, the scale
    // would already have reached 2.
    p->run_frames(3);
    EXPECT_NEAR(t.localScale().x, 1.5f, 1e-4f);
}

} // namespace
