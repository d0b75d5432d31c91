#pragma once

#include "engine/core/Math.h"

#include <cmath>

// The car's tire maths, free of the physics world so tests can call it. Vectors lie in the ground plane
// (x = world X, y = world Z); impulses are per physics step.
namespace platform::tire {

using engine::Vector2;

// Below this contact speed (m/s) a wheel reports no slip: the ratio would be noise over nearly nothing.
inline constexpr float kRestSpeed = 0.05f;
inline constexpr float kGravity = 9.81f;
inline constexpr float kKmhPerMs = 3.6f;

// The wheel's axle direction, to the right of its rolling direction.
inline Vector2 side_axis(Vector2 forward) {
    return {forward.y, -forward.x};
}

// Mass a body shows to an impulse along `axis` applied at `arm` from its centre of mass.
float effective_mass(float mass, float inertia, Vector2 arm, Vector2 axis);

// Largest impulse a tire can pass to the ground in one step.
inline float grip_limit(float friction, float load, float dt) {
    return friction * load * dt;
}

// What a tire has left for cornering once `longitudinal` of its `limit` drives or brakes it; a spinning or
// locked tire keeps `min_share` of its side grip.
float side_limit(float limit, float longitudinal, float min_share);

struct SideGrip {
    float impulse = 0; // along side_axis(forward)
    float slip = 0;    // sideways velocity left after the impulse, over the contact speed
};

// The impulse that cancels the contact's sideways velocity, clamped to `max_impulse`, and the slip it leaves:
// 0 while the tire holds, growing once the clamp bites.
SideGrip side_grip(Vector2 contact_velocity, Vector2 forward, float effective_mass, float max_impulse);

// Braking impulse along the rolling direction: opposes the rolling speed and never reverses it.
float brake_impulse(float rolling_speed, float effective_mass, float max_impulse);

// Rolling and air resistance (force, opposing the speed).
float resistance(float speed, float rolling, float air);

// Drive force after the top-speed cap: the step may bring the speed up to `top_speed` (after `resist`, a
// signed force), never past it.
float capped_drive(float drive, float resist, float mass, float speed, float top_speed, float dt);

// Automatic gearbox: gear 0 is first; each of `gears` covers an equal share of the top speed.
int auto_gear(float speed, float top_speed, int gears);
// Engine force in `gear`: first gear pulls hardest, top gear `top_gear_share` of it.
float gear_force(float engine_force, int gear, int gears, float top_gear_share);

// Front-wheel angle moves towards its target at `rate` degrees per second.
inline float steer_toward(float current, float target, float rate, float dt) {
    return engine::Mathf::MoveTowards(current, target, rate * dt);
}
// Steering lock shrinks from `low` at rest to `high` at `high_at_kmh` and above.
inline float steer_lock(float speed_kmh, float low, float high, float high_at_kmh) {
    return high_at_kmh > 0 ? engine::Mathf::Lerp(low, high, speed_kmh / high_at_kmh) : low;
}

// Largest front-wheel angle whose turn the tires can carry at this speed with `lateral_accel` (m/s²).
float grip_steer_cap(float speed, float wheelbase, float lateral_accel);

// Angle (degrees, +right) between the heading and the direction of travel; 0 when barely moving.
float body_slip_deg(Vector2 velocity, Vector2 forward);
// Extra front-wheel angle that steers into a slide.
float counter_steer_deg(float slip_deg, float strength, float max_deg);

// Compass heading (degrees, +clockwise from +Z) of a ground-plane direction.
inline float heading(Vector2 direction) {
    return std::atan2(direction.x, direction.y) * engine::Mathf::Rad2Deg;
}
// Angular impulse (+right) that takes `strength` of the yaw rate that differs from the rate at which the
// direction of travel turns plus `closing` (1/s) of the slide angle: with `closing` 0 the slide angle
// changes only as the driver makes it; above 0 the heading swings back to the direction of travel.
inline float slide_yaw_assist(float slip_deg, float yaw_rate, float travel_rate, float closing, float inertia,
                              float strength) {
    const float wanted = travel_rate + closing * slip_deg * engine::Mathf::Deg2Rad;
    return (wanted - yaw_rate) * inertia * engine::Mathf::Clamp01(strength);
}

// How far the body is into a slide: 0 below `from_deg` of slip, 1 from `to_deg`.
float slide_share(float slip_deg, float from_deg, float to_deg);
// Steering lock in a slide: `onset` as it begins, widening to `deep` at `deep_at_deg` of slip, so a deeper
// slide can be caught with more counter-steer.
float slide_lock(float slip_deg, float onset, float deep, float deep_at_deg);
// Angular impulse (+right) that stops a slide widening past `limit_deg`: nothing inside the limit, nothing
// against yaw that is already closing it.
float spin_guard(float slip_deg, float yaw_rate, float limit_deg, float inertia, float strength);

} // namespace platform::tire
