#include "app/driver/PlayerDriver.h"

#include "engine/device/Input.h"
#include "engine/ui/RectTransform.h"
#include "platform/vehicle/CarControlButton.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/MobileButtons.h"
#include "platform/vehicle/ScreenRect.h"
#include "platform/vehicle/SteeringWheel.h"
#include "platform/vehicle/TireModel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace driver {

using engine::Mathf;
namespace tire = platform::tire;

namespace {

constexpr float kTargetNear = 2.5f;     // m: a flag this close is taken (its trigger is 6 m square)
constexpr float kTargetReach = 35;      // m: a flag ahead within this is driven at
constexpr float kGripAccel = 6.5f;      // m/s² the Bot plans corners with on grip
constexpr float kIdleAccel = 5.0f;      // m/s² the Idle driver plans corners with
constexpr float kBrakeAccel = 6;        // m/s² it plans braking with
constexpr float kDriftTurnDeg = 50;     // a bend this sharp ahead is drifted
constexpr float kDriftFromKmh = 35;     // slower than this a handbrake only spins the car round
constexpr float kCorneringPower = 0.3f; // Idle's throttle with the wheel turned: more breaks the rear loose
constexpr float kGripSlideDeg = 6;      // on grip a slide wider than this is caught, never fed
constexpr float kBankingSlideDeg = 1;
constexpr float kCatchThrottle = 0.1f; // off the throttle, so the car's stability help catches the slide
constexpr float kWallMargin = 4;       // m a slide may come to the wall before it is eased off
constexpr float kLostMetres = 3;       // m beyond the walls at which the place on the line is searched anew
// A chain banks some frames after its slide ends: the slide is caught this long before a judged place.
constexpr float kBankSeconds = 1.2f;
constexpr float kBankMetres = 8;
constexpr float kLinkMetres = 75; // a bend this near after the one drifted is linked to it: the chain goes on
constexpr float kEntryRoomMetres = 20;
constexpr int kRegripFrames = 20;      // on grip this long before the next drift is begun
constexpr int kRetryFrames = 90;       // and this long after a flick that broke nothing loose
constexpr float kSlideBegunDeg = 6;    // the handbrake is let go once the tail is out this far
constexpr float kSlideOverLockDeg = 8; // a slide held wider than the lock plus this cannot be steered
constexpr float kWideShare = 0.5f;     // drifting out past this share of the half road eases the throttle
constexpr float kEasedThrottle = 0.3f; // a drift is begun only with this much room before the catch
constexpr float kStuckKmh = 4;
constexpr int kStuckFrames = 45;
constexpr int kReverseMinFrames = 30;
constexpr int kReverseMaxFrames = 110;
constexpr float kReverseAlignedDeg = 25; // backing out ends once the line ahead lies this near the nose
constexpr int kWheelFinger = 9;

Vec plane(engine::Vector3 v) {
    return {v.x, v.z};
}

// Signed degrees from `forward` to `to`, +right.
float bearing(Vec forward, Vec to) {
    return std::atan2(Vec::Dot(to, tire::side_axis(forward)), Vec::Dot(to, forward)) * Mathf::Rad2Deg;
}

// Presses a held button on or off.
void hold(const engine::Ref<platform::CarControlButton>& button, bool on) {
    if (platform::CarControlButton* b = button.get()) {
        if (on) {
            b->Press();
        } else {
            b->Release();
        }
    }
}

// A person's thumb on a button: on for the share of frames the wanted amount asks for.
bool pulse(float wanted, float& sum) {
    sum += Mathf::Clamp01(wanted);
    if (sum >= 0.5f) {
        sum -= 1;
        return true;
    }
    return false;
}

} // namespace

PlayerDriver::PlayerDriver(Style style, std::uint64_t seed) : style_(style), random_(seed) {
    std::uniform_int_distribution<int> entry(12, 18);
    std::uniform_real_distribution<float> slide(22, 28);
    entry_steps_ = entry(random_);
    slide_target_ = slide(random_);
}

void PlayerDriver::set_route(std::vector<Vec> line, bool loop, float width) {
    line_ = std::move(line);
    loop_ = loop && line_.size() > 2;
    half_width_ = width / 2;
    arc_.assign(1, 0.0f);
    for (std::size_t i = 0; i + 1 < line_.size() + (loop_ ? 1 : 0); ++i) {
        arc_.push_back(arc_.back() + Vec::Distance(line_[i], line_[(i + 1) % line_.size()]));
    }
    place_ = {};
    laps_ = 0;
    judged_.clear();
}

void PlayerDriver::set_targets(std::vector<Vec> points) {
    targets_ = std::move(points);
}

void PlayerDriver::set_judged_at(const std::vector<Vec>& points) {
    judged_.clear();
    if (line_.size() < 2) {
        return;
    }
    for (Vec p : points) {
        const Place on = nearest(p, 0, arc_.size() - 1);
        judged_.push_back(arc_[on.segment] + on.along);
    }
    std::sort(judged_.begin(), judged_.end());
}

void PlayerDriver::step(const CarController& car, MobileButtons& controls) {
    if (line_.size() < 2) {
        press({}, controls);
        return;
    }
    const Vec at = plane(car.transform().position());
    const Vec forward = plane(car.transform().forward()).normalized();
    follow(at);
    std::erase_if(targets_, [&](Vec t) { return Vec::Distance(t, at) < kTargetNear; });
    press(drive(car, at, forward), controls);
}

// Moves the place on the line on to the point nearest the car, a few segments at most; a car that has left
// the road (a spin, a push) is looked for along the whole line.
void PlayerDriver::follow(Vec at) {
    const std::size_t segments = arc_.size() - 1;
    Place next = nearest(at, place_.segment, std::min<std::size_t>(6, segments));
    if (next.distance > half_width_ + kLostMetres) {
        next = nearest(at, 0, segments);
    } else if (loop_ && next.segment < place_.segment) {
        ++laps_;
    }
    place_ = next;
}

PlayerDriver::Place PlayerDriver::nearest(Vec at, std::size_t first, std::size_t count) const {
    const std::size_t n = line_.size();
    const std::size_t segments = arc_.size() - 1;
    Place best{first, 0, 0, Mathf::Infinity};
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = (first + k) % segments;
        const Vec a = line_[i];
        const Vec b = line_[(i + 1) % n];
        const float length = std::max(Vec::Distance(a, b), 1e-3f);
        const float t = Mathf::Clamp(Vec::Dot(at - a, b - a) / (length * length), 0.0f, 1.0f);
        const Vec foot = a + (b - a) * t;
        const float d = Vec::Distance(at, foot);
        if (d < best.distance) {
            best = {i, t * length, Vec::Dot(at - foot, tire::side_axis((b - a) / length)), d};
        }
    }
    return best;
}

float PlayerDriver::arc() const {
    return arc_[place_.segment] + place_.along;
}

// Metres along the line to the next judged place; infinite when there is none ahead.
float PlayerDriver::arc_to_judging() const {
    const float here = arc();
    float nearest_ahead = Mathf::Infinity;
    for (float at : judged_) {
        float ahead = at - here;
        if (ahead < 0 && loop_) {
            ahead += arc_.back();
        }
        if (ahead >= 0) {
            nearest_ahead = std::min(nearest_ahead, ahead);
        }
    }
    return nearest_ahead;
}

// Found by the metres round the line to each point rather than walked segment by segment: the planner
// asks for dozens of points a frame.
Vec PlayerDriver::point_ahead(float distance) const {
    const std::size_t n = line_.size();
    const float length = arc_.back();
    float at = arc() + distance;
    if (loop_) {
        at = std::fmod(at, length);
        at = at < 0 ? at + length : at;
    } else if (at >= length) {
        return line_.back();
    }
    const auto after = std::upper_bound(arc_.begin(), arc_.end(), at);
    const std::size_t i = std::min<std::size_t>(
        after == arc_.begin() ? 0 : static_cast<std::size_t>(after - arc_.begin()) - 1, arc_.size() - 2);
    const Vec a = line_[i];
    const Vec b = line_[(i + 1) % n];
    const float piece = arc_[i + 1] - arc_[i];
    return a + (b - a) * (piece > 1e-3f ? (at - arc_[i]) / piece : 0.0f);
}

float PlayerDriver::heading_ahead(float distance) const {
    const Vec a = point_ahead(distance);
    const Vec b = point_ahead(distance + 2);
    return tire::heading(b - a);
}

// Signed degrees the line turns between two distances ahead, +right.
float PlayerDriver::turn_ahead(float from, float to) const {
    return Mathf::DeltaAngle(heading_ahead(from), heading_ahead(to));
}

// A bend to drift, turning the way of `direction` (+right), starts within `metres` ahead.
bool PlayerDriver::bend_within(float metres, float direction) const {
    constexpr float window = 20;
    for (float d = 0; d <= metres; d += 5) {
        if (turn_ahead(d, d + window) * direction > kDriftTurnDeg) {
            return true;
        }
    }
    return false;
}

// The speed at which the bends ahead can be met on `lateral_accel`, braking in time.
float PlayerDriver::planned_kmh(float lateral_accel) const {
    constexpr int step = 5;
    constexpr int window = 10;
    constexpr int reach = 80;
    constexpr int bends = reach / step + 1;
    // a window's ends are headings one step apart along the line, each the end of more than one window:
    // found once each
    std::array<float, bends + window / step> heading{};
    for (std::size_t k = 0; k < heading.size(); ++k) {
        heading[k] = heading_ahead(static_cast<float>(step * static_cast<int>(k)));
    }
    float allowed = Mathf::Infinity;
    for (std::size_t k = 0; k < bends; ++k) {
        const float d = static_cast<float>(step * static_cast<int>(k));
        const float turn =
            std::fabs(Mathf::DeltaAngle(heading[k], heading[k + window / step])) * Mathf::Deg2Rad;
        const float radius = turn > 1e-3f ? static_cast<float>(window) / turn : 1e4f;
        const float corner = std::sqrt(lateral_accel * radius);
        allowed = std::min(allowed, std::sqrt(corner * corner + 2 * kBrakeAccel * d));
    }
    return allowed * tire::kKmhPerMs;
}

// The point to drive at: the line a little ahead, or a flag just ahead of the car.
Vec PlayerDriver::aim(Vec at, float lookahead) {
    Vec point = point_ahead(lookahead);
    const Vec along = point - at;
    float nearest_flag = kTargetReach;
    for (Vec t : targets_) {
        const float d = Vec::Distance(t, at);
        if (d < nearest_flag && Vec::Dot(t - at, along) > 0) {
            nearest_flag = d;
            point = t;
        }
    }
    return point;
}

void PlayerDriver::enter(Phase next) {
    phase_ = next;
    phase_steps_ = 0;
    regrip_frames_ = kRegripFrames;
}

PlayerDriver::Hands PlayerDriver::drive(const CarController& car, Vec at, Vec forward) {
    const float speed = car.speed / tire::kKmhPerMs;
    const Vec point = aim(at, 6 + 0.4f * speed);
    const float steer_deg = bearing(forward, point - at);
    ++phase_steps_;
    if (phase_ != Phase::Reverse && stuck(car, phase_ != Phase::Catch)) {
        enter(Phase::Reverse);
    }
    if (phase_ == Phase::Reverse) {
        return back_out(steer_deg);
    }
    if (style_ == Style::Bot) {
        const float turn = turn_ahead(0, 15 + 0.5f * speed);
        const Hands sliding = drift(car, steer_deg, turn);
        if (phase_ != Phase::Grip) {
            return sliding;
        }
    }
    const float catch_before = kBankMetres + kBankSeconds * speed;
    return grip(car, steer_deg, style_ == Style::Bot && arc_to_judging() < catch_before);
}

// On grip: the line at the planned speed, and a slide caught off the throttle rather than fed; while a chain
// banks before a judged place, even a slight one.
PlayerDriver::Hands PlayerDriver::grip(const CarController& car, float steer_deg, bool banking) const {
    const float lock = std::max(car.SteeringLock(), 1.0f);
    Hands hands;
    hands.steer = Mathf::Clamp(steer_deg / lock, -1.0f, 1.0f);
    const float plan = planned_kmh(style_ == Style::Bot ? kGripAccel : kIdleAccel);
    const float gap = plan - car.speed;
    hands.throttle = gap > 0 ? Mathf::Clamp01(gap / 8) : 0.0f;
    hands.brake = gap < -5 ? Mathf::Clamp01(-gap / 15) : 0.0f;
    if (style_ == Style::Idle && std::fabs(hands.steer) > 0.3f) {
        hands.throttle = std::min(hands.throttle, kCorneringPower);
    }
    if (std::fabs(car.slideAngle) > (banking ? kBankingSlideDeg : kGripSlideDeg)) {
        hands.throttle = std::min(hands.throttle, kCatchThrottle);
    }
    return hands;
}

// The Bot's drift: a handbrake flick into a sharp bend, then the throttle on the slide angle (never lifted,
// which would catch it) with the front wheels aimed down the line, and a lift to catch it where the bend
// ends, before the outside wall comes too near, or in time for the chain to bank before a judged place.
PlayerDriver::Hands PlayerDriver::drift(const CarController& car, float steer_deg, float turn) {
    const float lock = std::max(car.SteeringLock(), 1.0f);
    const float slide = std::fabs(car.slideAngle);
    const float speed = car.speed / tire::kKmhPerMs;
    const float catch_before = kBankMetres + kBankSeconds * speed;
    const float judged_in = arc_to_judging();
    // the slide carries the car to the outside of the bend: left of the line in a right-hand one
    const float outward = car.slideAngle < 0 ? -place_.offset : place_.offset;
    const bool wall_near = outward > half_width_ - kWallMargin;
    Hands hands;
    hands.steer = Mathf::Clamp(steer_deg / lock, -1.0f, 1.0f);
    switch (phase_) {
    case Phase::Grip:
        if (std::fabs(turn) > kDriftTurnDeg && car.speed > kDriftFromKmh && phase_steps_ >= regrip_frames_ &&
            judged_in > catch_before + kEntryRoomMetres &&
            std::fabs(place_.offset) < half_width_ - kWallMargin) {
            enter(Phase::Entry);
        }
        break;
    case Phase::Entry:
        hands.handbrake = 1;
        hands.throttle = 0.5f;
        hands.steer = turn > 0 ? 1.0f : -1.0f;
        if (judged_in < catch_before) {
            enter(Phase::Catch);
        } else if (phase_steps_ >= entry_steps_ && slide > kSlideBegunDeg) {
            enter(Phase::Drift);
        } else if (phase_steps_ >= 3 * entry_steps_) {
            enter(Phase::Grip);
            regrip_frames_ = kRetryFrames;
        }
        break;
    case Phase::Drift: {
        // a car with little lock holds a shallower slide, and a slide running wide is slowed
        const float target = std::min(slide_target_, car.SlideLock() + kSlideOverLockDeg);
        hands.throttle = Mathf::Clamp(0.6f + 1.5f * (target - slide) / target, kEasedThrottle, 1.0f);
        if (outward > half_width_ * kWideShare) {
            hands.throttle = kEasedThrottle;
        }
        // only a bend the same way carries the slide on: one the other way would need the tail flicked over
        // on the straight between, where a car that fails it slides into the wall and loses its chain
        const float turning = car.slideAngle > 0 ? -1.0f : 1.0f;
        const bool bend_over = std::fabs(turn) < kDriftTurnDeg * 0.2f && !bend_within(kLinkMetres, turning);
        if (bend_over || slide < 2 || wall_near || judged_in < catch_before) {
            enter(Phase::Catch);
        }
        break;
    }
    case Phase::Catch:
        hands.steer = Mathf::Clamp(car.slideAngle / lock, -1.0f, 1.0f);
        if (slide < 3 || phase_steps_ > 60) {
            enter(Phase::Grip);
        }
        break;
    case Phase::Reverse:
        break;
    }
    return hands;
}

// Held down below walking pace for a while with the car pushing: against a wall or turned round.
bool PlayerDriver::stuck(const CarController& car, bool pushing) {
    slow_steps_ = pushing && car.speed < kStuckKmh ? slow_steps_ + 1 : 0;
    if (slow_steps_ < kStuckFrames) {
        return false;
    }
    slow_steps_ = 0;
    return true;
}

// Backs away on the brake (the car reverses from a standstill) with the wheel turned so that the nose swings
// towards the line, until the line lies ahead again.
PlayerDriver::Hands PlayerDriver::back_out(float steer_deg) {
    Hands hands;
    hands.brake = 1;
    hands.steer = steer_deg > 0 ? -1.0f : 1.0f;
    const bool aligned = std::fabs(steer_deg) < kReverseAlignedDeg && phase_steps_ >= kReverseMinFrames;
    if (aligned || phase_steps_ >= kReverseMaxFrames) {
        enter(Phase::Grip);
    }
    return hands;
}

void PlayerDriver::press(const Hands& hands, MobileButtons& controls) {
    const bool tilt = platform::CarSettings::statics.useAccelerometerForSteering;
    const bool wheel = platform::CarSettings::statics.useSteeringWheelForSteering && !tilt;
    hold(controls.gasButton, pulse(hands.throttle, gas_sum_));
    hold(controls.brakeButton, hands.brake > 0.3f);
    hold(controls.handbrakeButton, hands.handbrake > 0.5f);
    const float steer = Mathf::Clamp(hands.steer, -1.0f, 1.0f);
    if (tilt) {
        // tilted sideways by what the wanted steer asks of the controls' sensitivity
        const float sensitivity = std::max(controls.tiltSensitivity, 1e-3f);
        engine::Input::set_acceleration({steer / sensitivity, 0, 0});
        return;
    }
    if (wheel) {
        steer_wheel(steer, controls);
        return;
    }
    const bool right = pulse(std::fabs(steer), steer_sum_);
    hold(controls.rightButton, right && steer > 0);
    hold(controls.leftButton, right && steer < 0);
}

// A finger on the wheel's rim, turned to the angle the wanted steer asks for.
void PlayerDriver::steer_wheel(float steer, MobileButtons& controls) {
    const platform::SteeringWheel* wheel = controls.steeringWheel.get();
    const engine::RectTransform* rect = wheel ? wheel->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    const platform::ScreenRect area = platform::ScreenRect::of(*rect);
    const float radius = std::max(area.max.y - area.min.y, 2.0f) * 0.4f;
    const float angle = steer * wheel->maximumSteeringAngle * Mathf::Deg2Rad;
    const Vec rim = area.centre() + Vec(std::sin(angle), std::cos(angle)) * radius;
    if (!wheel_held_) {
        engine::Input::inject_touch_down(kWheelFinger, area.centre() + Vec(0, radius));
        wheel_held_ = true;
        return;
    }
    engine::Input::inject_touch_move(kWheelFinger, rim);
}

} // namespace driver
