/*
 * Lets PlayerDriver drive a simulated car round a walled stadium track and measures laps, bends,
 * slides and targets left. Driving::drive() builds walls, buttons and car, then alternates between
 * the driver working the controls and the process stepping the world, and sums up the run in an
 * Outcome. The tests compare such outcomes between styles, seeds and starting places. A test that
 * drives twice relaunches the process in between, because drive() creates its objects anew and
 * reads the process clock as the run's time.
 */
#include "app/driver/PlayerDriver.h"

#include "engine/core/Engine.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/CarControlButton.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/MobileButtons.h"
#include "tests/support/TestProcess.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;
using driver::PlayerDriver;
using driver::Vec;

namespace {

// A stadium: two straights along Z joined by two half circles, driven clockwise from (-radius, 0).
constexpr float kRadius = 25;
// The straights run from z = -30 to z = 30, so a car with |z| above 30 is in a bend.
constexpr float kStraight = 60;
// Half of it lies on each side of the centre line, which puts the walls of the bends at radius 18
// and 32.
constexpr float kWidth = 14;

// Gives the centre line for offset 0 and a wall for any other; a positive offset moves the line
// outwards. The four pieces follow each other in driving direction, and each loop stops short of
// its last point because the next piece begins there. The first point is not repeated at the end
// either, so callers have to mark the line as closed.
std::vector<Vec> centre_line(float offset) {
    std::vector<Vec> points;
    const float r = kRadius + offset;
    const float half = kStraight / 2;
    for (float z = -half; z < half; z += 4) {
        points.push_back({-r, z});
    }
    for (int i = 0; i < 24; ++i) {
        const float a = Mathf::PI * static_cast<float>(i) / 24;
        // Angle 0 is the end of the left straight, (-r, 30), and a quarter turn on is the top of
        // the bend, (0, 30 + r), which is z = 55 on the centre line.
        points.push_back({-r * std::cos(a), half + r * std::sin(a)});
    }
    for (float z = half; z > -half; z -= 4) {
        points.push_back({r, z});
    }
    for (int i = 0; i < 24; ++i) {
        const float a = Mathf::PI * static_cast<float>(i) / 24;
        points.push_back({r * std::cos(a), -half - r * std::sin(a)});
    }
    return points;
}

// What one run measured. The sliding counts are in frames, not seconds, and sliding_steps covers
// the straights as well as the bends.
struct Outcome {
    int laps = 0;
    float seconds = 0;
    int corners = 0;
    int drifted_corners = 0;
    int sliding_steps = 0;
    std::size_t targets_left = 0;
    int sliding_near_judged = 0; // frames sliding in the last metres before the judged place
};

// Where and how the car starts: on the line at its start, or somewhere else, turned and at rest.
struct Start {
    // The second coordinate of a Vec is the world's z. The heading is in degrees about the
    // vertical axis, with 0 looking along +Z, the driving direction here.
    Vec at{-kRadius, 0};
    float heading = 0;
    std::vector<Vec> judged;
};

class Driving : public ::testing::Test {
protected:
    TestProcess process;

    static platform::CarControlButton* button(const char* name) {
        return &GameObject::Create(name).AddComponent<platform::CarControlButton>();
    }

    // Runs until the laps are done or the frames run out, and leaves it to the caller to check
    // which of the two it was.
    Outcome drive(PlayerDriver::Style style, std::uint64_t seed, int laps, std::vector<Vec> flags = {},
                  const Start& start = {}) {
        GameObject& walls = GameObject::Create("walls");
        for (float side : {-kWidth / 2, kWidth / 2}) {
            walls.AddComponent<ChainCollider>().set_points(centre_line(side), true);
        }
        MobileButtons& controls = GameObject::Create("controls").AddComponent<MobileButtons>();
        controls.gasButton = button("gas");
        controls.brakeButton = button("brake");
        controls.leftButton = button("left");
        controls.rightButton = button("right");
        controls.handbrakeButton = button("handbrake");

        GameObject& go = GameObject::Create("car");
        go.transform().SetPositionAndRotation({start.at.x, 0, start.at.y},
                                              Quaternion::Euler(0, start.heading, 0));
        CarController& car = CarController::Assemble(go, {});
        // The race's own start sequence does not run here, so the engine is switched on by hand.
        car.engineRunning = true;
        car.fuelInput = 1;
        car.ABS = car.TCS = car.ESP = car.tractionHelper = true;
        car.min_SteerAngle = 35;
        car.max_SteerAngle = 40;

        PlayerDriver player(style, seed);
        player.set_route(centre_line(0), true, kWidth);
        player.set_targets(std::move(flags));
        player.set_judged_at(start.judged);
        Outcome run;
        bool in_corner = false;
        int corner_sliding = 0;
        // The limit of 3600 frames a lap ends the run of a car that is stuck; it then returns too
        // few laps and the test fails instead of hanging.
        for (int frame = 0; frame < 60 * 60 * laps && player.laps() < laps; ++frame) {
            // The driver acts before the world steps, so its presses count in the same frame.
            player.step(car, controls);
            process->step();
            const bool corner = std::fabs(go.transform().position().z) > kStraight / 2;
            // in_corner still holds the last frame's answer, so this is true only on the frame
            // that enters a bend. The slide count starts again there and adds up over the bend,
            // even when the slide is broken.
            if (corner && !in_corner) {
                ++run.corners;
                corner_sliding = 0;
            }
            corner_sliding += corner && car.driftingNow ? 1 : 0;
            if (corner && corner_sliding == 30) {
                ++run.drifted_corners;
            }
            run.sliding_steps += car.driftingNow ? 1 : 0;
            for (Vec judged : start.judged) {
                const float d =
                    Vec::Distance(judged, {go.transform().position().x, go.transform().position().z});
                // Counts frames within 4 units of a judged place, measured on the ground plane.
                run.sliding_near_judged += car.driftingNow && d < 4 ? 1 : 0;
            }
            in_corner = corner;
        }
        run.laps = player.laps();
        // This is the process clock and not a difference, so it is the run's own time only on a
        // freshly launched process.
        run.seconds = Time::time();
        run.targets_left = player.targets_left();
        return run;
    }
};

TEST_F(Driving, BotLapsDriftingMostCornersAndIdleLapsOnGripAndSlower) {
    const Outcome bot = drive(PlayerDriver::Style::Bot, 1, 3);
    EXPECT_EQ(bot.laps, 3);
    // Three quarters without a division: of 6 corners 5 are enough (20 >= 18) and 4 are not (16 <
    // 18).
    EXPECT_GE(bot.drifted_corners * 4, bot.corners * 3);
    process.relaunch();
    const Outcome idle = drive(PlayerDriver::Style::Idle, 1, 3);
    EXPECT_EQ(idle.laps, 3);
    EXPECT_EQ(idle.drifted_corners, 0);
    // Less than a twentieth of the Bot's sliding frames is allowed, so a short slip does not fail
    // the test.
    EXPECT_LT(idle.sliding_steps * 20, bot.sliding_steps);
    EXPECT_GT(idle.seconds, bot.seconds);
}

TEST_F(Driving, TheSameSeedDrivesTheSameWay) {
    const Outcome first = drive(PlayerDriver::Style::Bot, 7, 1);
    process.relaunch();
    const Outcome second = drive(PlayerDriver::Style::Bot, 7, 1);
    EXPECT_EQ(first.sliding_steps, second.sliding_steps);
    EXPECT_FLOAT_EQ(first.seconds, second.seconds);
}

// The flags lie 4 or 5 units inside the line, with the wall at 7: (-21, 10) and (21, -5) beside
// the straights, and (0, 50) below the top of the bend at z = 55.
TEST_F(Driving, BotPicksUpFlagsOffTheLine) {
    // off the centre line, on the straights and in a bend
    const Outcome run =
        drive(PlayerDriver::Style::Bot, 3, 1, {{-kRadius + 4, 10}, {kRadius - 4, -5}, {0, 50}});
    EXPECT_EQ(run.laps, 1);
    EXPECT_EQ(run.targets_left, 0u);
}

// The car stands at x = -29.4, with the outer wall at -32, and heading 270 turns it towards -X. It
// cannot lap without first getting away from the wall.
TEST_F(Driving, BotBacksOutOfAWallItFacesAndLapsOn) {
    // at rest on the outside of the straight, its nose a hand's breadth from the wall
    const Start facing_the_wall{{-kRadius - kWidth / 2 + 2.6f, 0}, 270, {}};
    const Outcome run = drive(PlayerDriver::Style::Bot, 5, 1, {}, facing_the_wall);
    EXPECT_EQ(run.laps, 1);
}

// The place follows the bend formula of centre_line() at nine tenths of the half circle, about
// (23.8, 37.7), shortly before the right straight begins.
TEST_F(Driving, BotEndsItsSlideBeforeAJudgedPlace) {
    // the end of the first bend, where the Bot would still be drifting
    const Vec bend_end{kRadius * std::cos(0.9f * Mathf::PI) * -1,
                       kStraight / 2 + kRadius * std::sin(0.9f * Mathf::PI)};
    const Outcome free_run = drive(PlayerDriver::Style::Bot, 2, 1, {}, {{-kRadius, 0}, 0, {bend_end}});
    EXPECT_EQ(free_run.laps, 1);
    EXPECT_EQ(free_run.sliding_near_judged, 0);
    EXPECT_GT(free_run.sliding_steps, 100); // it still drifts elsewhere
}

} // namespace
