/*
 * Works out grip, braking, drive, gearing and slide corrections from plain numbers, with no state
 * kept between calls. Sideways speeds and slip angles are measured along side_axis(forward), so
 * plus means right throughout. Zero mass, a zero limit or a single gear is answered before the
 * division it would break.
 */
#include "platform/vehicle/TireModel.h"

#include <algorithm>
#include <cmath>

namespace platform::tire {

using engine::Mathf;

float effective_mass(float mass, float inertia, Vector2 arm, Vector2 axis) {
    if (mass <= 0) {
        return 0;
    }
    float inverse = 1.0f / mass;
    if (inertia > 0) {
        float lever = arm.x * axis.y - arm.y * axis.x;
        // The lever is the 2D cross product of arm and axis. A push off centre also spins the
        // body, so it meets less mass: 1000 with inertia 2000 and lever 1 gives 1 / (0.001 +
        // 0.0005), about 667.
        inverse += lever * lever / inertia;
    }
    return 1.0f / inverse;
}

float side_limit(float limit, float longitudinal, float min_share) {
    if (limit <= 0) {
        return 0;
    }
    float used = std::min(std::fabs(longitudinal) / limit, 1.0f);
    // Drive and side force share one friction circle: with 0.6 of the limit spent, sqrt(1 - 0.36)
    // leaves 0.8 for cornering.
    return limit * std::max(min_share, std::sqrt(1.0f - used * used));
}

SideGrip side_grip(Vector2 contact_velocity, Vector2 forward, float effective_mass, float max_impulse) {
    if (effective_mass <= 0) {
        return {};
    }
    float sideways = Vector2::Dot(contact_velocity, side_axis(forward));
    float wanted = -sideways * effective_mass;
    float limit = std::max(max_impulse, 0.0f);
    float impulse = Mathf::Clamp(wanted, -limit, limit);
    float left = sideways + impulse / effective_mass;
    float speed = contact_velocity.magnitude();
    return {impulse, speed > kRestSpeed ? left / speed : 0.0f};
}

float brake_impulse(float rolling_speed, float effective_mass, float max_impulse) {
    float stop = std::fabs(rolling_speed) * std::max(effective_mass, 0.0f);
    float impulse = std::min(stop, std::max(max_impulse, 0.0f));
    return rolling_speed > 0 ? -impulse : impulse;
}

float resistance(float speed, float rolling, float air) {
    return -(rolling * speed + air * speed * std::fabs(speed));
}

float capped_drive(float drive, float resist, float mass, float speed, float top_speed, float dt) {
    if (drive <= 0 || mass <= 0 || dt <= 0) {
        return std::max(drive, 0.0f);
    }
    // Room is the force that reaches top_speed in exactly this step: 0.1 short of it, with mass
    // 1000 and dt 0.02, is 5000, and a resist of -300 raises that to 5300.
    float room = (top_speed - speed) * mass / dt - resist;
    return Mathf::Clamp(room, 0.0f, drive);
}

int auto_gear(float speed, float top_speed, int gears) {
    if (gears <= 1 || top_speed <= 0 || speed <= 0) {
        return 0;
    }
    // Truncation picks the gear: half the top speed with 5 gears is 2.5, so gear 2; at top speed
    // the 5 is held to gear 4.
    return std::min(static_cast<int>(speed / top_speed * static_cast<float>(gears)), gears - 1);
}

float gear_force(float engine_force, int gear, int gears, float top_gear_share) {
    if (gears <= 1) {
        return engine_force;
    }
    float t = static_cast<float>(Mathf::Clamp(gear, 0, gears - 1)) / static_cast<float>(gears - 1);
    return engine_force * Mathf::LerpUnclamped(1.0f, top_gear_share, t);
}

float grip_steer_cap(float speed, float wheelbase, float lateral_accel) {
    const float v2 = speed * speed;
    if (v2 < 1e-6f) {
        return 90.0f;
    }
    // The tightest radius is v² / lateral_accel, and the angle's tangent is wheelbase over radius:
    // 2.5 * 8 / 10² = 0.2, about 11.3 degrees.
    return std::atan(wheelbase * std::max(lateral_accel, 0.0f) / v2) * Mathf::Rad2Deg;
}

float body_slip_deg(Vector2 velocity, Vector2 forward) {
    float along = Vector2::Dot(velocity, forward);
    float across = Vector2::Dot(velocity, side_axis(forward));
    if (velocity.magnitude() < 1.0f || along <= 0) {
        return 0;
    }
    return std::atan2(across, along) * Mathf::Rad2Deg;
}

float counter_steer_deg(float slip_deg, float strength, float max_deg) {
    return Mathf::Clamp(slip_deg * strength, -max_deg, max_deg);
}

float slide_share(float slip_deg, float from_deg, float to_deg) {
    return Mathf::InverseLerp(from_deg, to_deg, std::fabs(slip_deg));
}

float slide_lock(float slip_deg, float onset, float deep, float deep_at_deg) {
    return deep_at_deg > 0 ? Mathf::Lerp(onset, deep, std::fabs(slip_deg) / deep_at_deg) : deep;
}

float spin_guard(float slip_deg, float yaw_rate, float limit_deg, float inertia, float strength) {
    // A slide to the right (+slip) widens while the car yaws left (-yaw), and the other way round.
    const bool widening = slip_deg * yaw_rate < 0;
    if (std::fabs(slip_deg) <= limit_deg || !widening) {
        return 0;
    }
    // A strength of 1 takes out the whole yaw rate at once; the clamp keeps a larger one from
    // reversing it.
    return -yaw_rate * inertia * Mathf::Clamp01(strength);
}

} // namespace platform::tire
