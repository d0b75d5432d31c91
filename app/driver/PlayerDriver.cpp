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
#include <cmath>

namespace driver {

using engine::Mathf;
namespace tire = platform::tire;

namespace {

constexpr float kTargetNear = 5;        // m: a flag this close is taken
constexpr float kTargetReach = 35;      // m: a flag ahead within this is driven at
constexpr float kGripAccel = 6.5f;      // m/s² the Bot plans corners with on grip
constexpr float kIdleAccel = 5.0f;      // m/s² the Idle driver plans corners with
constexpr float kBrakeAccel = 6;        // m/s² it plans braking with
constexpr float kDriftTurnDeg = 50;     // a bend this sharp ahead is drifted
constexpr float kDriftFromKmh = 35;     // slower than this a handbrake only spins the car round
constexpr float kCorneringPower = 0.3f; // Idle's throttle with the wheel turned: more breaks the rear loose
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

void PlayerDriver::set_route(std::vector<Vec> line, bool loop) {
    line_ = std::move(line);
    loop_ = loop && line_.size() > 2;
    segment_ = 0;
    along_ = 0;
    laps_ = 0;
}

void PlayerDriver::set_targets(std::vector<Vec> points) {
    targets_ = std::move(points);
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

// Moves the place on the line on to the point nearest the car, a few segments at most.
void PlayerDriver::follow(Vec at) {
    const std::size_t n = line_.size();
    const std::size_t segments = loop_ ? n : n - 1;
    float best = Mathf::Infinity;
    std::size_t best_segment = segment_;
    float best_along = along_;
    for (std::size_t k = 0; k < std::min<std::size_t>(6, segments); ++k) {
        const std::size_t i = (segment_ + k) % segments;
        const Vec a = line_[i];
        const Vec b = line_[(i + 1) % n];
        const float length = std::max(Vec::Distance(a, b), 1e-3f);
        const float t = Mathf::Clamp(Vec::Dot(at - a, b - a) / (length * length), 0.0f, 1.0f);
        const float d = Vec::Distance(at, a + (b - a) * t);
        if (d < best) {
            best = d;
            best_segment = i;
            best_along = t * length;
        }
    }
    if (loop_ && best_segment < segment_) {
        ++laps_;
    }
    segment_ = best_segment;
    along_ = best_along;
}

Vec PlayerDriver::point_ahead(float distance) const {
    const std::size_t n = line_.size();
    std::size_t i = segment_;
    float left = distance + along_;
    for (std::size_t guard = 0; guard < 4 * n; ++guard) {
        const bool last = !loop_ && i + 1 >= n;
        if (last) {
            return line_.back();
        }
        const Vec a = line_[i];
        const Vec b = line_[(i + 1) % n];
        const float length = Vec::Distance(a, b);
        if (left <= length) {
            return a + (b - a) * (length > 1e-3f ? left / length : 0.0f);
        }
        left -= length;
        i = (i + 1) % n;
    }
    return line_.back();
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

// The speed at which the bends ahead can be met on `lateral_accel`, braking in time.
float PlayerDriver::planned_kmh(float lateral_accel) const {
    float allowed = Mathf::Infinity;
    constexpr float window = 10;
    for (float d = 0; d <= 80; d += 5) {
        const float turn = std::fabs(turn_ahead(d, d + window)) * Mathf::Deg2Rad;
        const float radius = turn > 1e-3f ? window / turn : 1e4f;
        const float corner = std::sqrt(lateral_accel * radius);
        allowed = std::min(allowed, std::sqrt(corner * corner + 2 * kBrakeAccel * d));
    }
    return allowed * tire::kKmhPerMs;
}

// The point to drive at: the line a little ahead, or a flag just ahead of the car.
Vec PlayerDriver::aim(Vec at, float lookahead) {
    Vec point = point_ahead(lookahead);
    const Vec along = point - at;
    float nearest = kTargetReach;
    for (Vec t : targets_) {
        const float d = Vec::Distance(t, at);
        if (d < nearest && Vec::Dot(t - at, along) > 0) {
            nearest = d;
            point = t;
        }
    }
    return point;
}

PlayerDriver::Hands PlayerDriver::drive(const CarController& car, Vec at, Vec forward) {
    const float speed = car.speed / tire::kKmhPerMs;
    const Vec point = aim(at, 6 + 0.4f * speed);
    const float steer_deg = bearing(forward, point - at);
    const float lock = std::max(car.SteeringLock(), 1.0f);
    ++phase_steps_;
    if (style_ == Style::Bot) {
        const float turn = turn_ahead(0, 15 + 0.5f * speed);
        const Hands sliding = drift(car, steer_deg, turn);
        if (phase_ != Phase::Grip) {
            return sliding;
        }
    }
    Hands hands;
    hands.steer = Mathf::Clamp(steer_deg / lock, -1.0f, 1.0f);
    const float plan = planned_kmh(style_ == Style::Bot ? kGripAccel : kIdleAccel);
    const float gap = plan - car.speed;
    hands.throttle = gap > 0 ? Mathf::Clamp01(gap / 8) : 0.0f;
    hands.brake = gap < -5 ? Mathf::Clamp01(-gap / 15) : 0.0f;
    if (style_ == Style::Idle && std::fabs(hands.steer) > 0.3f) {
        hands.throttle = std::min(hands.throttle, kCorneringPower);
    }
    return hands;
}

// The Bot's drift: a handbrake flick into a sharp bend, then the throttle on the slide angle (never lifted,
// which would catch it) with the front wheels aimed down the line, and a lift to catch it where the bend
// ends.
PlayerDriver::Hands PlayerDriver::drift(const CarController& car, float steer_deg, float turn) {
    const float lock = std::max(car.SteeringLock(), 1.0f);
    const float slide = std::fabs(car.slideAngle);
    Hands hands;
    hands.steer = Mathf::Clamp(steer_deg / lock, -1.0f, 1.0f);
    auto enter = [&](Phase next) {
        phase_ = next;
        phase_steps_ = 0;
    };
    switch (phase_) {
    case Phase::Grip:
        if (std::fabs(turn) > kDriftTurnDeg && car.speed > kDriftFromKmh) {
            enter(Phase::Entry);
        }
        break;
    case Phase::Entry:
        hands.handbrake = 1;
        hands.throttle = 0.5f;
        hands.steer = turn > 0 ? 1.0f : -1.0f;
        if (phase_steps_ >= entry_steps_) {
            enter(Phase::Drift);
        }
        break;
    case Phase::Drift:
        hands.throttle = Mathf::Clamp(0.6f + 1.5f * (slide_target_ - slide) / slide_target_, 0.3f, 1.0f);
        if (std::fabs(turn) < kDriftTurnDeg * 0.3f || slide < 2) {
            enter(Phase::Catch);
        }
        break;
    case Phase::Catch:
        hands.steer = Mathf::Clamp(car.slideAngle / lock, -1.0f, 1.0f);
        if (slide < 3 || phase_steps_ > 60) {
            enter(Phase::Grip);
        }
        break;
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
