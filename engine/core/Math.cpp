/*
 * Implements the longer parts of the math types: spring smoothing and the building, blending and
 * decomposing of rotations. Rotations are built from an axis and angle or from three basis
 * vectors, and come out at unit length. Blending first picks the shorter arc, since q and -q are
 * the same rotation. Inputs without a direction, such as zero vectors, give the identity instead
 * of a division by zero. Only the short SmoothDamp overload reads outside state, the frame's delta
 * time.
 */
#include "engine/core/Math.h"

#include "engine/core/Time.h"

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smooth_time, float max_speed) {
    return SmoothDamp(current, target, velocity, smooth_time, max_speed, Time::deltaTime());
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smooth_time, float max_speed,
                        float delta_time) {
    // With no time passed nothing moves, and velocity is left alone; this also keeps the division
    // by delta_time below valid.
    if (delta_time <= 0.0f) {
        return current;
    }
    // The lower limit keeps omega finite when the caller passes zero or less.
    smooth_time = std::max(0.0001f, smooth_time);
    float omega = 2.0f / smooth_time;
    float x = omega * delta_time;
    // Approximates exp(-x) without calling it: for x = 1 the divisor is 2.715, against e at 2.718.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float max_change = max_speed * smooth_time;
    // Limits speed by limiting the distance the spring sees. An infinite max_speed leaves the
    // distance unchanged.
    float change = Clamp(current - target, -max_change, max_change);
    float goal = current - change;
    float temp = (velocity + omega * change) * delta_time;
    velocity = (velocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;
    // never overshoot the original target
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / delta_time;
    }
    return output;
}

// The rightmost factor acts first. eulerAngles undoes exactly this order, so the two must change
// together.
Quaternion Quaternion::Euler(float x_deg, float y_deg, float z_deg) {
    return AngleAxis(y_deg, Vector3::up()) * AngleAxis(x_deg, Vector3::right()) *
           AngleAxis(z_deg, Vector3::forward());
}

// The axis need not be unit length. A quaternion stores the sine and cosine of half the angle,
// hence the 0.5.
Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n == Vector3::zero()) {
        return identity();
    }
    float half = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

namespace {

// Expects perpendicular unit axes. Each branch divides by a term built from the largest available
// component, so s stays well away from zero. A half turn about x has diagonal 1, -1, -1 and trace
// -1, so the second branch runs with s = 4 and gives x = 1.
Quaternion from_basis(Vector3 right, Vector3 up, Vector3 forward) {
    // columns are the rotated axes
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

} // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) {
        return identity();
    }
    Vector3 r = Vector3::Cross(up, f).normalized();
    if (r == Vector3::zero()) {
        // forward parallel to up: any perpendicular right will do
        r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::forward(), f).normalized();
    }
    // f and r are perpendicular unit vectors, so their product already has unit length.
    Vector3 u = Vector3::Cross(f, r);
    return from_basis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) {
        return identity();
    }
    float d = Vector3::Dot(a, b);
    // Opposite directions have a cross product near zero and so give no axis. Any axis
    // perpendicular to `a` works for the half turn; up is tried when `a` lies almost along right.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Normalising (cross, 1 + cos) yields the half-angle form without trigonometry. For a 90
    // degree turn about z, (0, 0, 1, 1) becomes about (0, 0, 0.707, 0.707).
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, and the cap keeps rounding from pushing acos
    // out of its domain.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    Quaternion q{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                 a.w + (b.w * sign - a.w) * t};
    return q.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) approaches zero and the weights below become unstable,
    // while a linear blend is practically the same.
    if (d > 0.9995f) {
        return Lerp(a, b, t);
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float max_degrees) {
    float angle = Angle(from, to);
    // Avoids dividing by zero below. For rotations 90 degrees apart and a limit of 30, t is 1/3; a
    // negative limit is clamped to 0 by Slerp and leaves `from` in place.
    if (angle == 0.0f) {
        return to;
    }
    return Slerp(from, to, std::min(1.0f, max_degrees / angle));
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) {
        return identity();
    }
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // Away from the poles, yaw and roll each come from a ratio in which cos(x) cancels. At the
    // poles cos(x) is zero and only their combination is known: Euler(90, 30, 10) comes back as
    // about (90, 20, 0).
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // looking straight up or down: fold the roll into the yaw
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    auto wrap = [](float rad) {
        float deg = Mathf::Repeat(rad * Mathf::Rad2Deg, 360.0f);
        // A tiny negative angle can round up to exactly 360 in Repeat, so it is folded to 0.
        return deg >= 360.0f ? 0.0f : deg;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

} // namespace engine
