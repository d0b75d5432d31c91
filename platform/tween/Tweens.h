#pragma once

#include "engine/core/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

#include <functional>

namespace engine {
class CanvasGroup;
class Image;
class Object;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace platform::tween {

// The motions a caller starts. Each runs on game time with the default ease and loop kind until told
// otherwise, starts from the target's value at its first frame, and dies with its target.
struct Tweens {
    static Tween Move(engine::Transform& target, engine::Vector3 end, float duration);
    static Tween LocalMove(engine::Transform& target, engine::Vector3 end, float duration);
    static Tween AnchorMove(engine::RectTransform& target, engine::Vector2 end, float duration);
    static Tween Scale(engine::Transform& target, engine::Vector3 end, float duration);
    static Tween Scale(engine::Transform& target, float end, float duration);
    // Adds `degrees` about the target's own axes over the duration (a full turn and more is fine).
    static Tween RotateBy(engine::Transform& target, engine::Vector3 degrees, float duration);
    static Tween Fade(engine::Image& target, float alpha, float duration);
    static Tween Fade(engine::Text& target, float alpha, float duration);
    static Tween Fade(engine::CanvasGroup& target, float alpha, float duration);

    // Punches and shakes are offsets from the start value and end where they began.
    static Tween PunchScale(engine::Transform& target, engine::Vector3 punch, float duration,
                            int vibrato = 10, float elasticity = 1.0f);
    static Tween PunchPosition(engine::Transform& target, engine::Vector3 punch, float duration,
                               int vibrato = 10, float elasticity = 1.0f);
    static Tween PunchRotation(engine::Transform& target, engine::Vector3 punch, float duration,
                               int vibrato = 10, float elasticity = 1.0f);
    static Tween ShakeScale(engine::Transform& target, float duration, engine::Vector3 strength,
                            int vibrato = 10, float randomness = 90.0f, bool fade_out = true);
    static Tween ShakePosition(engine::Transform& target, float duration, engine::Vector3 strength,
                               int vibrato = 10, float randomness = 90.0f, bool fade_out = true);

    // Any float, read and written through the functions, which must stay valid while `owner` lives.
    static Tween Value(engine::Object& owner, std::function<float()> get, std::function<void(float)> set,
                       float end, float duration);
    static Tween DelayedCall(engine::Object& owner, float delay, std::function<void()> call);
    static Sequence NewSequence(engine::Object& owner);

    // Kills every tween on `target` (for a game object, also those on its components); how many.
    static int Kill(const engine::Object& target, bool complete = false);
    static int Count(const engine::Object& target);
};

} // namespace platform::tween
