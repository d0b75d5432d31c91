/*
 * Value types for scalars, vectors, rotations and colours, with the short operations defined
 * inline. Vector and quaternion functions build on the scalar helpers, mostly Clamp01 for blend
 * factors and Clamp for acos arguments. Operations return new values; the exceptions are the
 * compound assignments and the velocity argument of SmoothDamp. Near-zero vectors normalise to
 * exactly zero, which lets callers detect a missing direction with a plain comparison.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // The smallest positive float, not the rounding step near 1, so it is far too small to serve
    // as a general tolerance.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    // NaN fails both comparisons and passes through unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    // Stops at the ends: from 2 to 10, t = 1.5 gives 10 here and 14 with LerpUnclamped.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends return 0 instead of dividing by zero. The range may run downwards: from 10 to 0,
    // the value 2.5 gives 0.75.
    static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
    // Lands exactly on the target once it is within reach, so repeated calls do not oscillate. A
    // negative max_delta moves away from it.
    static float MoveTowards(float current, float target, float max_delta) {
        if (std::fabs(target - current) <= max_delta) {
            return target;
        }
        return current + (target > current ? max_delta : -max_delta);
    }
    // The tolerance grows with the larger magnitude: near 1000 it is about 0.001. The Epsilon term
    // lets two zeros compare equal, since the comparison is strict.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // t wrapped into [0, length).
    static float Repeat(float t, float length) {
        // Using floor makes negative values wrap upwards: -30 with length 360 gives 330. The clamp
        // absorbs rounding at the ends. Length must be positive.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Rises to length and falls back over a period of twice that. With length 3, t = 5 gives 3 -
    // |5 - 3| = 1.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Shortest signed turn, above -180 and up to 180. From 350 to 10 it is 20, and from 10 to 350
    // it is -20.
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        return delta > 180.0f ? delta - 360.0f : delta;
    }
    // Follows the shorter way round, but the result is not wrapped: from 350 to 10 at t = 1 it
    // returns 370.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    // Zero counts as positive, so the result is never 0.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // Here and in the two below, the result must fit an int.
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    // Rounds towards minus infinity, so -0.5 gives -1 where a plain cast would give 0.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    // Critically damped spring; delta_time defaults to the frame's game time.
    static float SmoothDamp(float current, float target, float& velocity, float smooth_time,
                            float max_speed = Infinity);
    // The caller must keep velocity between calls, as it carries the spring's motion from one step
    // to the next.
    static float SmoothDamp(float current, float target, float& velocity, float smooth_time, float max_speed,
                            float delta_time);
};

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 right() { return {1, 0}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    // Below the threshold the direction would be mostly rounding noise, so zero is returned and
    // the result is not always unit length.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : zero();
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Implicit, with z left at 0. The conversion back is explicit because it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Avoids the square root, which is enough for comparing lengths against a squared limit.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : zero();
    }
    explicit operator Vector2() const { return {x, y}; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: Cross(up, forward) is right, and swapping the arguments flips the sign.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.magnitude();
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float max_delta) {
        Vector3 d{target.x - current.x, target.y - current.y, target.z - current.z};
        float m = d.magnitude();
        // The zero test matters when max_delta is negative, where the first test fails and the
        // division below would be by zero.
        if (m <= max_delta || m == 0.0f) {
            return target;
        }
        float s = max_delta / m;
        return {current.x + d.x * s, current.y + d.y * s, current.z + d.z * s};
    }
    // Shortens the vector without turning it: (3, 4, 0) limited to 2 becomes (1.2, 1.6, 0).
    // Shorter vectors come back unchanged.
    static Vector3 ClampMagnitude(Vector3 v, float max_length) {
        float m = v.magnitude();
        return m > max_length && m > 0.0f
                   ? Vector3{v.x / m * max_length, v.y / m * max_length, v.z / m * max_length}
                   : v;
    }
    // Angle in degrees between two directions.
    static float Angle(Vector3 a, Vector3 b) {
        // One root of the product gives both lengths multiplied. If either vector is close to zero
        // there is no angle to measure, and 0 is returned.
        float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (d < 1e-15f) {
            return 0.0f;
        }
        // Rounding can take the cosine of parallel vectors just past 1, where acos would return
        // NaN.
        return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
};

// Unit rotation. Euler angles are degrees applied z, then x, then y; +y turns forward towards right.
struct Quaternion {
    // The defaults form the identity, so a default-constructed rotation turns nothing.
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    // Stores the values as given without normalising them; the caller must supply unit length or
    // call normalized.
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float x_deg, float y_deg, float z_deg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    // Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Negating the vector part inverts unit quaternions only, since there is no division by the
    // squared length.
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    // For unit rotations this is the cosine of half the angle between them, up to sign. A negative
    // value means one of them should be negated to take the shorter arc.
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quaternion a, Quaternion b);
    // Normalised linear interpolation along the shorter arc; t clamped to 0..1.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // Turns at constant speed over t, unlike Lerp, at the cost of trigonometric calls.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float max_degrees);

    Quaternion normalized() const;
    // Degrees, each in [0, 360).
    Vector3 eulerAngles() const;

    // The product applies b first and then a, so swapping them generally changes the result. It is
    // not renormalised, so long chains of products can drift from unit length.
    friend Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vector3 operator*(Quaternion q, Vector3 v) {
        // v + 2w(u x v) + 2u x (u x v), with u the vector part
        Vector3 u{q.x, q.y, q.z};
        // Takes two cross products in place of two full quaternion products, and is valid only for
        // a unit q.
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    // Compares components exactly, so q and -q differ here although they are the same rotation;
    // Angle treats them as equal.
    friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
};

// Opaque black by default. Channels are not clamped, so values outside 0..1 are kept.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    // Blends alpha like the other channels, without weighting colour by it: halfway from red to
    // clear is (0.5, 0, 0, 0.5).
    static Color Lerp(Color p, Color q, float t) {
        t = Mathf::Clamp01(t);
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    friend constexpr bool operator==(Color p, Color q) = default;
};

} // namespace engine
