/*
 * Turns each requested motion into a TweenState and moves it into the current TweenEngine, which
 * runs it from then on. What Add returns is wrapped in a Tween, or in a Sequence for NewSequence,
 * and that is the caller's handle. Motions with one end value go through start, punches and shakes
 * carry a ready-made path through start_path, and Value, DelayedCall and NewSequence fill the
 * state themselves. The channel tells which property of the target the numbers belong to. No state
 * is kept here, so Kill and Count ask the same engine.
 */
#include "platform/tween/Tweens.h"

#include "engine/core/Process.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/tween/TweenEngine.h"

#include <utility>

namespace platform::tween {

using engine::Vector3;

namespace {

// Leaves the start value out of the state, since it is taken from the target at the first frame
// and not at this call.
Tween start(engine::Object& target, Channel channel, Vector3 end, float duration) {
    TweenState state;
    state.target = engine::Ref<engine::Object>(target);
    state.channel = channel;
    state.end = end;
    // Written so that a negative duration and NaN both fail the comparison and become 0; -1 gives
    // 0, 0.5 stays 0.5.
    state.duration = duration > 0.0f ? duration : 0.0f;
    return Tween(TweenEngine::current().Add(std::move(state)));
}

// Like start, but the motion is described by keyframes, so the end field keeps its default. The
// frames come by value and are moved on, which spares a copy of the path.
Tween start_path(engine::Transform& target, Channel channel, Keyframes frames, float duration) {
    TweenState state;
    state.target = engine::Ref<engine::Object>(target);
    state.channel = channel;
    state.frames = std::move(frames);
    state.duration = duration > 0.0f ? duration : 0.0f;
    return Tween(TweenEngine::current().Add(std::move(state)));
}

// Packs a single float into the x of the Vector3 that the state carries for every channel; y and z
// stay 0.
Vector3 alpha(float a) {
    return {a, 0.0f, 0.0f};
}

} // namespace

Tween Tweens::Move(engine::Transform& target, Vector3 end, float duration) {
    return start(target, Channel::Position, end, duration);
}

Tween Tweens::LocalMove(engine::Transform& target, Vector3 end, float duration) {
    return start(target, Channel::LocalPosition, end, duration);
}

Tween Tweens::AnchorMove(engine::RectTransform& target, engine::Vector2 end, float duration) {
    // The state holds three components, so the 2D anchor position is widened first.
    return start(target, Channel::AnchoredPosition, Vector3(end), duration);
}

Tween Tweens::Scale(engine::Transform& target, Vector3 end, float duration) {
    return start(target, Channel::LocalScale, end, duration);
}

Tween Tweens::Scale(engine::Transform& target, float end, float duration) {
    // One factor for all three axes: an end of 2 becomes {2, 2, 2}.
    return start(target, Channel::LocalScale, {end, end, end}, duration);
}

Tween Tweens::RotateBy(engine::Transform& target, Vector3 degrees, float duration) {
    // The end field holds an amount to add here, not a final orientation as in the other
    // single-value motions.
    return start(target, Channel::LocalRotation, degrees, duration);
}

Tween Tweens::Fade(engine::Image& target, float a, float duration) {
    // The three Fade overloads differ only in the channel, which has to match the type of the
    // target.
    return start(target, Channel::ImageAlpha, alpha(a), duration);
}

Tween Tweens::Fade(engine::Text& target, float a, float duration) {
    return start(target, Channel::TextAlpha, alpha(a), duration);
}

Tween Tweens::Fade(engine::CanvasGroup& target, float a, float duration) {
    return start(target, Channel::GroupAlpha, alpha(a), duration);
}

Tween Tweens::PunchScale(engine::Transform& target, Vector3 punch, float duration, int vibrato,
                         float elasticity) {
    // The duration is needed twice: Punch lays out its keys with it, and the state uses it as the
    // running time.
    return start_path(target, Channel::LocalScale, Keyframes::Punch(punch, duration, vibrato, elasticity),
                      duration);
}

Tween Tweens::PunchPosition(engine::Transform& target, Vector3 punch, float duration, int vibrato,
                            float elasticity) {
    return start_path(target, Channel::LocalPosition, Keyframes::Punch(punch, duration, vibrato, elasticity),
                      duration);
}

Tween Tweens::PunchRotation(engine::Transform& target, Vector3 punch, float duration, int vibrato,
                            float elasticity) {
    return start_path(target, Channel::LocalRotation, Keyframes::Punch(punch, duration, vibrato, elasticity),
                      duration);
}

Tween Tweens::ShakeScale(engine::Transform& target, float duration, Vector3 strength, int vibrato,
                         float randomness, bool fade_out) {
    // The shake's path is built at the call from the process's random source, before the tween is
    // added.
    auto frames = Keyframes::Shake(strength, duration, vibrato, randomness, fade_out,
                                   engine::Process::current().random());
    return start_path(target, Channel::LocalScale, std::move(frames), duration);
}

Tween Tweens::ShakePosition(engine::Transform& target, float duration, Vector3 strength, int vibrato,
                            float randomness, bool fade_out) {
    auto frames = Keyframes::Shake(strength, duration, vibrato, randomness, fade_out,
                                   engine::Process::current().random());
    return start_path(target, Channel::LocalPosition, std::move(frames), duration);
}

// The owner is the tween's target, so Kill and Count on the owner include this tween although only
// the two functions touch the value.
Tween Tweens::Value(engine::Object& owner, std::function<float()> get, std::function<void(float)> set,
                    float end, float duration) {
    TweenState state;
    state.target = engine::Ref<engine::Object>(owner);
    state.channel = Channel::Value;
    state.end = alpha(end);
    state.get = std::move(get);
    state.set = std::move(set);
    state.duration = duration > 0.0f ? duration : 0.0f;
    return Tween(TweenEngine::current().Add(std::move(state)));
}

Tween Tweens::DelayedCall(engine::Object& owner, float delay, std::function<void()> call) {
    TweenState state;
    state.target = engine::Ref<engine::Object>(owner);
    state.channel = Channel::Interval;
    // The wait sits in the delay and the duration keeps its default. A negative delay or NaN
    // becomes 0.
    state.delay = delay > 0.0f ? delay : 0.0f;
    state.ease = Ease::Linear;
    // The callback is the interval's completion step, so there is no separate timer to cancel when
    // the tween is killed.
    state.on_complete = std::move(call);
    return Tween(TweenEngine::current().Add(std::move(state)));
}

// Registers a sequence under its owner with no steps yet; the caller adds them through the
// returned handle.
Sequence Tweens::NewSequence(engine::Object& owner) {
    TweenState state;
    state.target = engine::Ref<engine::Object>(owner);
    state.channel = Channel::Sequence;
    state.ease = Ease::Linear;
    return Sequence(TweenEngine::current().Add(std::move(state)));
}

int Tweens::Kill(const engine::Object& target, bool complete) {
    return TweenEngine::current().Kill(target, complete);
}

int Tweens::Count(const engine::Object& target) {
    return TweenEngine::current().Count(target);
}

} // namespace platform::tween
