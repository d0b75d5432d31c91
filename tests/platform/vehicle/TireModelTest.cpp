/*
 * Checks the tire functions as plain arithmetic, with no scene or process: numbers go in directly
 * and the results are compared with values worked out by hand. In the grip tests a velocity is a
 * pair of side and forward speed, because {0, 1} is passed as the forward axis. Many cases sit
 * where a result switches: at the grip limit, near rest, without mass, at top speed, in the last
 * gear or at full lock.
 */
#include "platform/vehicle/TireModel.h"

#include <cmath>
#include <gtest/gtest.h>

namespace tire = platform::tire;
using engine::Vector2;

namespace {

struct GripCase {
    const char* what;
    Vector2 velocity;
    float max_impulse;
    float impulse;
    float slip;
};

// A wheel rolling along +Z (side axis +X), 300 kg at its contact.
constexpr float kMass = 300.0f;

TEST(TireModel, SideGripClampsAndReportsWhatIsLeft) {
    // Stopping a side speed of 10 m/s at 300 kg needs 3000 N·s. A limit of 600 removes only 2 m/s,
    // so 8 remain, and slip is 8 over the total speed, the root of 100 + 400. The impulse opposes
    // the side speed, while slip keeps its sign.
    const GripCase cases[] = {
        {"at rest", {0, 0}, 1000, 0, 0},
        {"rolling straight", {0, 30}, 1000, 0, 0},
        {"gripping in a turn", {1, 30}, 1000, -300, 0},
        {"exactly at the limit", {2, 30}, 600, -600, 0},
        {"sliding right", {10, 20}, 600, -600, 8.0f / std::sqrt(500.0f)},
        {"sliding left", {-10, 20}, 600, 600, -8.0f / std::sqrt(500.0f)},
        {"no grip at all", {3, 4}, 0, 0, 0.6f},
        {"negative limit reads as none", {3, 4}, -50, 0, 0.6f},
        {"creeping below rest speed", {0.03f, 0}, 0, 0, 0},
    };
    for (const GripCase& c : cases) {
        SCOPED_TRACE(c.what);
        tire::SideGrip grip = tire::side_grip(c.velocity, {0, 1}, kMass, c.max_impulse);
        EXPECT_NEAR(grip.impulse, c.impulse, 1e-3f);
        EXPECT_NEAR(grip.slip, c.slip, 1e-5f);
        // A negative limit counts as zero here, so the bound holds for that case too.
        EXPECT_LE(std::fabs(grip.impulse), std::fmax(c.max_impulse, 0.0f) + 1e-3f);
    }
}

TEST(TireModel, SlipPassesATenthOnlyOnceTheGripIsExceeded) {
    // Growing sideways speed at 20 m/s forward with a 900 N·s limit: the tire holds up to 3 m/s.
    for (float sideways = 0; sideways <= 12.0f; sideways += 0.25f) {
        tire::SideGrip grip = tire::side_grip({sideways, 20}, {0, 1}, kMass, 900);
        if (sideways <= 3.0f) {
            EXPECT_FLOAT_EQ(grip.slip, 0.0f) << sideways;
        }
        if (grip.slip > 0.1f) {
            // Slip is the side speed beyond 3 divided by the total speed, which is at least 20.
            // Passing 0.1 therefore needs more than 2 m/s beyond the limit, that is above 5 m/s.
            EXPECT_GT(sideways, 3.0f + 0.1f * 20.0f) << sideways;
        }
    }
}

TEST(TireModel, NothingIsNaNAtRestOrWithoutMass) {
    const float masses[] = {0.0f, -1.0f, kMass};
    for (float mass : masses) {
        tire::SideGrip grip = tire::side_grip({0, 0}, {0, 1}, mass, 100);
        EXPECT_FALSE(std::isnan(grip.impulse) || std::isnan(grip.slip));
        EXPECT_FALSE(std::isnan(tire::brake_impulse(0, mass, 100)));
        EXPECT_FALSE(std::isnan(tire::effective_mass(mass, 0, {1, 1}, {1, 0})));
    }
    EXPECT_EQ(tire::body_slip_deg({0, 0}, {0, 1}), 0.0f);
    // With no grip the used share would be 10 / 0, yet the result must be a plain zero.
    EXPECT_EQ(tire::side_limit(0, 10, 0.3f), 0.0f);
}

TEST(TireModel, EffectiveMassFallsWithLeverArm) {
    EXPECT_FLOAT_EQ(tire::effective_mass(1000, 2000, {0, 0}, {1, 0}), 1000);
    // arm along the axis: no lever
    EXPECT_FLOAT_EQ(tire::effective_mass(1000, 2000, {2, 0}, {1, 0}), 1000);
    // 1/1000 + 4/2000 = 3/1000
    EXPECT_NEAR(tire::effective_mass(1000, 2000, {0, 2}, {1, 0}), 1000.0f / 3.0f, 1e-3f);
}

TEST(TireModel, BrakeOpposesRollingAndNeverReverses) {
    EXPECT_FLOAT_EQ(tire::brake_impulse(10, 100, 500), -500);
    EXPECT_FLOAT_EQ(tire::brake_impulse(-10, 100, 500), 500);
    // Stopping 2 m/s at 100 kg takes 200, so the brake uses that and not its full 500; at 10 m/s
    // it would need 1000 and is capped.
    EXPECT_FLOAT_EQ(tire::brake_impulse(2, 100, 500), -200);
    EXPECT_FLOAT_EQ(tire::brake_impulse(0, 100, 500), 0);
}

TEST(TireModel, FrictionCircleKeepsAFloor) {
    EXPECT_FLOAT_EQ(tire::side_limit(100, 0, 0.3f), 100);
    // What is left sideways is the root of 100² - 60², which is 80. In the next case the use
    // exceeds the limit, so the floor of 0.3 * 100 applies.
    EXPECT_NEAR(tire::side_limit(100, 60, 0.3f), 80, 1e-3f);
    EXPECT_FLOAT_EQ(tire::side_limit(100, -250, 0.3f), 30);
}

TEST(TireModel, DriveStopsAtTopSpeed) {
    struct Case {
        float speed, resist, drive;
    };
    // 1000 kg, 0.02 s, top 50 m/s
    const Case cases[] = {{0, 0, 5000}, {49.95f, 0, 2500}, {49.95f, -500, 3000}, {50, -500, 500}, {60, 0, 0}};
    // At 49.95 m/s only 0.05 is left, worth 0.05 * 1000 / 0.02 = 2500 N. A resistance of -500
    // allows 500 more, and above top speed the drive is zero.
    for (const Case& c : cases) {
        float drive = tire::capped_drive(5000, c.resist, 1000, c.speed, 50, 0.02f);
        EXPECT_NEAR(drive, c.drive, 0.5f) << c.speed;
        EXPECT_LE(c.speed + (drive + c.resist) * 0.02f / 1000.0f, std::fmax(c.speed, 50.0f) + 1e-4f);
    }
}

TEST(TireModel, GearboxAndSteering) {
    EXPECT_EQ(tire::auto_gear(0, 60, 5), 0);
    // Gears count from zero: 30 / 60 * 5 is 2.5, cut to 2. Speeds beyond the top stay in the last
    // gear, 4.
    EXPECT_EQ(tire::auto_gear(30, 60, 5), 2);
    EXPECT_EQ(tire::auto_gear(80, 60, 5), 4);
    EXPECT_FLOAT_EQ(tire::gear_force(1000, 0, 5, 0.5f), 1000);
    EXPECT_FLOAT_EQ(tire::gear_force(1000, 4, 5, 0.5f), 500);
    EXPECT_FLOAT_EQ(tire::steer_toward(0, 40, 100, 0.02f), 2);
    // A step is at most 100 * 0.02 = 2 degrees, but it stops at the target instead of reaching 41.
    EXPECT_FLOAT_EQ(tire::steer_toward(39, 40, 100, 0.02f), 40);
    EXPECT_FLOAT_EQ(tire::steer_lock(0, 40, 10, 100), 40);
    // The lock shrinks evenly from 40 at rest to 10 at speed 100, so halfway gives 25.
    EXPECT_FLOAT_EQ(tire::steer_lock(50, 40, 10, 100), 25);
    EXPECT_FLOAT_EQ(tire::steer_lock(300, 40, 10, 100), 10);
}

TEST(TireModel, StabilityHelpers) {
    // a slide to the right (+slip) widens while the car yaws left
    EXPECT_FLOAT_EQ(tire::spin_guard(50, -1.0f, 40, 100, 0.5f), 50);
    // Same slide as above with the yaw reversed: turning towards the travel direction closes the
    // slide, so no correction is given.
    EXPECT_EQ(tire::spin_guard(50, 1.0f, 40, 100, 0.5f), 0);  // already closing
    EXPECT_EQ(tire::spin_guard(30, -1.0f, 40, 100, 0.5f), 0); // inside the limit
    EXPECT_FLOAT_EQ(tire::spin_guard(-50, 1.0f, 40, 100, 0.5f), -50);
    // holding: only the yaw that differs from the turn of the travel direction is taken away
    EXPECT_FLOAT_EQ(tire::slide_yaw_assist(-20, 0.8f, 0.5f, 0, 100, 0.5f), -15);
    // Both rates are equal, so nothing is taken away; above, the excess of 0.3 gives 0.3 * 100 *
    // 0.5 = 15 against the yaw.
    EXPECT_FLOAT_EQ(tire::slide_yaw_assist(-20, 0.5f, 0.5f, 0, 100, 0.5f), 0);
    // catching: the heading is swung back towards the travel direction
    EXPECT_LT(tire::slide_yaw_assist(-20, 0.5f, 0.5f, 3, 100, 0.5f), 0);
    EXPECT_FLOAT_EQ(tire::slide_share(1, 2, 6), 0);
    // The sign is ignored, and 4 lies halfway between 2 and 6.
    EXPECT_FLOAT_EQ(tire::slide_share(-4, 2, 6), 0.5f);
    // 15 is half of 30, which adds half of the 5 degrees between 35 and 40.
    EXPECT_FLOAT_EQ(tire::slide_lock(15, 35, 40, 30), 37.5f);
    EXPECT_FLOAT_EQ(tire::slide_lock(-90, 35, 40, 30), 40);
    EXPECT_FLOAT_EQ(tire::heading({1, 0}), 90);
    EXPECT_NEAR(tire::body_slip_deg({10, 10}, {0, 1}), 45, 1e-4f);
    // Rolling straight backwards counts as no slide, not as 180 degrees.
    EXPECT_EQ(tire::body_slip_deg({0, -10}, {0, 1}), 0);
    EXPECT_FLOAT_EQ(tire::counter_steer_deg(30, 0.5f, 10), 10);
    EXPECT_FLOAT_EQ(tire::counter_steer_deg(-4, 0.5f, 10), -2);
}

} // namespace
