/*
 * Checks the rotation, vector and scalar helpers against results worked out by hand. Conversions
 * to Euler angles are tested by a round trip over a set of angles, the other functions by single
 * examples, nearly all within a small tolerance because the results are rounded floats.
 */
#include "engine/core/Math.h"

#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class EulerRoundTrip : public ::testing::TestWithParam<Vector3> {};

TEST_P(EulerRoundTrip, GivesBackAnEquivalentRotation) {
    const Quaternion q = Quaternion::Euler(GetParam());
    const Vector3 e = q.eulerAngles();
    // Angles come back from 0 up to but not including 360, so -45 has to be reported as 315.
    for (float angle : {e.x, e.y, e.z}) {
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 360.0f);
    }
    // Compares rotations, not angles, since different angles can describe one rotation. With x at
    // 90 degrees, y and z turn about the same axis, and the split between them cannot be
    // recovered.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(e), q), 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, EulerRoundTrip,
    ::testing::Values(Vector3{0, 0, 0}, Vector3{30, 0, 0}, Vector3{0, 270, 0}, Vector3{10, 20, 30},
                      Vector3{-45, 120, -10}, Vector3{89.9f, 10, 0}, Vector3{90, 45, 0}, Vector3{-90, 0, 30}),
    [](const auto& info) {
        // A test name cannot hold a minus sign, so the sign is spelled out.
        auto angle = [](float degrees) {
            return (degrees < 0 ? "minus " : "") + ::testing::PrintToString(std::abs(degrees));
        };
        const Vector3& e = info.param;
        return test_support::test_name("x " + angle(e.x) + " y " + angle(e.y) + " z " + angle(e.z));
    });

TEST(Math, QuaternionRotatesVectorsLeftHandedYUp) {
    auto near = [](Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-5f; };
    EXPECT_TRUE(near(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right()));
    EXPECT_TRUE(near(Quaternion::LookRotation({0, 0, -1}) * Vector3::forward(), {0, 0, -1}));
    EXPECT_TRUE(near(Quaternion::LookRotation({1, 0, 0}) * Vector3::up(), Vector3::up()));
    EXPECT_TRUE(
        near(Quaternion::FromToRotation(Vector3::up(), Vector3::right()) * Vector3::up(), Vector3::right()));
    const Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(half.eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(half, half, 0.3f), half), 0.0f, 1e-3f);
    // The 30 is a limit in degrees, so the result covers a third of the 90 degree turn.
    EXPECT_NEAR(
        Quaternion::Angle(Quaternion::RotateTowards(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 30),
                          Quaternion::Euler(0, 30, 0)),
        0.0f, 0.05f);
}

struct ScalarCase {
    const char* what;
    float got;
    float expected;
};

TEST(Math, MathfHelpers) {
    float velocity = 0.0f;
    float damped = 0.0f;
    // `velocity` carries state from one call to the next, so it lives outside the loop. 600 steps
    // of 1/60 s make 10 s, over 33 times the 0.3 s smoothing time, enough to settle within the
    // tolerance below.
    for (int i = 0; i < 600; ++i) {
        damped = Mathf::SmoothDamp(damped, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    }
    // Repeat(-10, 360) gives 350, where fmod would give -10. PingPong(3, 2) climbs to 2 and comes
    // back to 1. DeltaAngle(350, 10) crosses the wrap, so it is 20 and not -340. The vector move
    // covers 2.5 of the length 5 of (3, 4, 0).
    const ScalarCase cases[] = {
        {"Repeat wraps", Mathf::Repeat(370.0f, 360.0f), 10.0f},
        {"Repeat of a negative", Mathf::Repeat(-10.0f, 360.0f), 350.0f},
        {"PingPong comes back", Mathf::PingPong(3.0f, 2.0f), 1.0f},
        {"MoveTowards stops at the target", Mathf::MoveTowards(1.0f, 2.0f, 5.0f), 2.0f},
        {"MoveTowards steps", Mathf::MoveTowards(1.0f, 2.0f, 0.25f), 1.25f},
        {"Clamp01", Mathf::Clamp01(1.5f), 1.0f},
        {"Lerp clamps t", Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f},
        {"InverseLerp", Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f},
        {"DeltaAngle the short way", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"SmoothDamp settles on the target", damped, 10.0f},
        {"Vector3 MoveTowards", Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 2.5f).magnitude(), 2.5f},
        {"Vector3 Angle", Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f},
    };
    for (const ScalarCase& c : cases) {
        EXPECT_NEAR(c.got, c.expected, 1e-3f) << c.what;
    }
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    // A zero vector has no direction. Dividing it by its length would give NaN, which equals
    // nothing, and the comparison would fail.
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
}

} // namespace
} // namespace engine
