/*
 * Drives the car model through top speed, cornering, slides, crashes and player control, and
 * judges it by the readings the car reports. Tests mostly write a car's inputs directly and then
 * advance simulated time; make_car turns externalController on for this, and the tests that use
 * DriverInput turn it off again. Tests that loop over cases share one process, so they destroy
 * each car before building the next. The drift and crash hooks are static, so the tests that set
 * them reset them at the end.
 */
#include "platform/vehicle/CarController.h"

#include "engine/core/Engine.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/WaypointsContainer.h"
#include "tests/support/RingTrack.h"
#include "tests/support/TestProcess.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {

class Car : public ::testing::Test {
protected:
    TestProcess process;

    // Returns a car that is ready to move: engine running and fuel on, without which throttle does
    // nothing. The four driving aids are switched together, so a test can compare a car with all
    // of them to one with none.
    static CarController& make_car(bool assists, const platform::CarHandling& handling = {}) {
        GameObject& go = GameObject::Create("car");
        CarController& car = CarController::Assemble(go, handling);
        car.externalController = true;
        car.engineRunning = true;
        car.fuelInput = 1;
        car.ABS = car.TCS = car.ESP = car.tractionHelper = assists;
        return car;
    }

    // Advances in slices of 0.02 seconds of game time, so that a test can read the car after each
    // one; steps(50) is one second.
    void steps(int count) {
        for (int i = 0; i < count; ++i) {
            process->run_game_seconds(0.02);
        }
    }
    // Leaves the throttle fully open, so callers that want less must set it afterwards. The void
    // return is needed by ASSERT_TRUE, which on failure leaves this helper but not the test that
    // called it.
    void until_speed(CarController& car, float kmh) {
        car.throttleInput = 1;
        ASSERT_TRUE(process->run_until([&] { return car.speed >= kmh; }, 60 * 30));
    }
    // The rear right wheel is the one that driftingNow is checked against.
    static float rear_right_slip(const CarController& car) {
        return car.GetGroundContact(CarController::RearRight).sidewaysSlip;
    }
};

TEST_F(Car, ReachesItsTopSpeedAndNotMore) {
    struct Case {
        float maxspeed;
        float engineForce;
    };
    const Case cases[] = {{130, 6000}, {180, 7500}, {250, 10500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxspeed);
        platform::CarHandling handling;
        handling.maxspeed = c.maxspeed;
        handling.engineForce = c.engineForce;
        CarController& car = make_car(false, handling);
        car.throttleInput = 1;
        float fastest = 0;
        for (int i = 0; i < 60 * 45; ++i) {
            process->step();
            // The maximum over the whole run catches a brief overshoot that the final speed would
            // hide.
            fastest = std::max(fastest, car.speed);
        }
        EXPECT_LE(fastest, c.maxspeed + 0.01f);
        // The limit must also be reached: for 130 the car has to end between 129.5 and 130.01.
        EXPECT_GE(car.speed, c.maxspeed - 0.5f);
        // Gears count from 0, so this is the highest one.
        EXPECT_EQ(car.currentGear, car.handling.gears - 1);
        Object::DestroyImmediate(car.gameObject());
    }
}

TEST_F(Car, EngineOffOrFuelCutGoesNowhere) {
    struct Case {
        bool running;
        float fuel;
        bool moves;
    };
    // Engine and fuel are each taken away in turn; only the row with both may move.
    const Case cases[] = {{false, 1, false}, {true, 0, false}, {true, 1, true}};
    for (const Case& c : cases) {
        CarController& car = make_car(false);
        car.engineRunning = c.running;
        car.fuelInput = c.fuel;
        car.throttleInput = 1;
        // Two seconds at full throttle, after which a working car is well past the threshold of
        // 10.
        steps(100);
        EXPECT_EQ(car.speed > 10, c.moves) << c.running << " " << c.fuel;
        Object::DestroyImmediate(car.gameObject());
    }
}

TEST_F(Car, GripsInACornerWithinItsLock) {
    CarController& car = make_car(false);
    until_speed(car, 60);
    // Throttle is eased before full lock so that the corner tests grip rather than engine power.
    car.throttleInput = 0.3f;
    car.steerInput = 1;
    float worst = 0;
    // Three seconds of cornering, with the largest slip to either side kept.
    for (int i = 0; i < 150; ++i) {
        steps(1);
        worst = std::max(worst, std::fabs(rear_right_slip(car)));
        EXPECT_FALSE(car.driftingNow);
    }
    EXPECT_LT(worst, 0.05f);
    EXPECT_GT(car.transform().eulerAngles().y, 45); // it did turn right
}

TEST_F(Car, HandbrakeTurnAtSpeedSlidesTheRear) {
    struct Case {
        bool assists;
        float kmh;
    };
    const Case cases[] = {{false, 60}, {false, 100}, {true, 60}, {true, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kmh) + (c.assists ? " with assists" : ""));
        CarController& car = make_car(c.assists);
        until_speed(car, c.kmh);
        // Running straight the wheel hardly slips, so the slide that follows comes from the
        // steering and handbrake set next.
        EXPECT_LT(std::fabs(rear_right_slip(car)), 0.01f);
        car.throttleInput = 0.5f;
        car.steerInput = 1;
        car.handbrakeInput = 1;
        int run = 0;
        int longest = 0;
        float widest = 0;
        for (int i = 0; i < 50; ++i) {
            steps(1);
            // Counts steps in a row above 0.1. A single step below starts again from 0, so longest
            // measures one unbroken slide.
            run = std::fabs(rear_right_slip(car)) > 0.1f ? run + 1 : 0;
            longest = std::max(longest, run);
            // The smallest value is kept because the drift angle is negative when the rear steps
            // out to the left.
            widest = std::min(widest, car.driftAngle);
            // driftingNow has to agree with the 0.1 threshold on each step, not just at the end.
            EXPECT_EQ(car.driftingNow, run > 0);
        }
        // Half of the one-second turn, 25 steps of 0.02, has to be one continuous slide.
        EXPECT_GE(longest, 25);
        EXPECT_LT(widest, -0.1f); // the rear steps out to the left of a right turn
        Object::DestroyImmediate(car.gameObject());
    }
}

// Filled in a circle by the drift feed: entry 600 goes back to index 0, while fed_steps goes on
// counting.
bool slid[600];
int fed_steps = 0;

TEST_F(Car, DriftFeedFollowsTheRearRightWheelAndAnAirborneWheelGivesNothing) {
    CarController::driftFeed = [](CarController& car, bool sliding) {
        // The flag handed to the feed and the car's own must already agree when the feed is
        // called.
        EXPECT_EQ(sliding, car.driftingNow);
        slid[fed_steps++ % 600] = sliding;
    };
    for (bool airborne : {false, true}) {
        SCOPED_TRACE(airborne);
        fed_steps = 0;
        CarController& car = make_car(false);
        car.wheels[CarController::RearRight].grounded = !airborne;
        until_speed(car, 80);
        car.steerInput = 1;
        car.handbrakeInput = 1;
        steps(40);
        int sliding = 0;
        // Reads only the entries written in this pass, so values left from the previous one do not
        // count.
        for (int i = 0; i < std::min(fed_steps, 600); ++i) {
            sliding += slid[i] ? 1 : 0;
        }
        // The feed is called on steps without a slide too, including the run up to speed.
        EXPECT_GT(fed_steps, 100);
        // More than half of the 40 handbrake steps must slide on the ground, and no more than 20
        // with the wheel in the air.
        EXPECT_EQ(sliding > 20, !airborne);
        if (airborne) {
            // A wheel without contact reports no slip, which leaves no drift angle either.
            EXPECT_EQ(car.GetGroundContact(CarController::RearRight).sidewaysSlip, 0);
            EXPECT_FALSE(car.GetGroundContact(CarController::RearRight).grounded);
            EXPECT_EQ(car.driftAngle, 0);
        }
        Object::DestroyImmediate(car.gameObject());
    }
    CarController::driftFeed = nullptr;
}

int crashes = 0;

TEST_F(Car, WallHitCrashesOnlyAtTheMinimumForceOrAbove) {
    CarController::crashHandler = [](CarController&, Collision& collision) {
        EXPECT_GE(collision.contactCount, 1);
        ++crashes;
    };
    struct Case {
        float speed; // m/s into the wall
        bool crash;
    };
    // The minimum force lies between what 5.5 and 6.5 m/s produce, so the two middle rows close in
    // on it from both sides.
    const Case cases[] = {{3, false}, {5.5f, false}, {6.5f, true}, {20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        crashes = 0;
        GameObject& wall = GameObject::Create("wall");
        wall.transform().set_position({0, 0, 10});
        wall.AddComponent<BoxCollider>().set_size({20, 1, 1});
        CarController& car = make_car(false);
        AudioSource* sound = nullptr;
        {
            BuildScope quiet;
            sound = &car.gameObject().AddComponent<AudioSource>();
            // Turned off before the scope ends, because a source that plays on waking would add to
            // the playCount checked below.
            sound->playOnAwake = false;
        }
        car.crashSound = sound;
        // Speed is given directly and the throttle stays closed, so the engine adds nothing to the
        // impact.
        car.GetComponent<Rigidbody>()->set_velocity({0, 0, c.speed});
        steps(100);
        // Exactly one, so a car that goes on touching the wall is not reported again.
        EXPECT_EQ(crashes, c.crash ? 1 : 0);
        EXPECT_EQ(sound->playCount(), c.crash ? 1 : 0);
        EXPECT_EQ(car.damage > 0, c.crash);
        if (c.crash) {
            // A request rather than a state: the next step removes the damage and clears the flag
            // itself.
            car.repairNow = true;
            steps(1);
            EXPECT_EQ(car.damage, 0);
            EXPECT_FALSE(car.repairNow);
        }
        Object::DestroyImmediate(wall);
        Object::DestroyImmediate(car.gameObject());
    }
    CarController::crashHandler = nullptr;
}

TEST_F(Car, PlayerCarTakesTheDrivingControlsAndBacksUpOnTheBrake) {
    CarController& car = make_car(false);
    car.externalController = false;
    platform::DriverInput::statics.throttle = 1;
    platform::DriverInput::statics.steer = -0.5f;
    steps(50);
    EXPECT_GT(car.speed, 20);
    EXPECT_FLOAT_EQ(car.steerInput, -0.5f);
    // Yaw is read as a turn from 0 to 360, so DeltaAngle makes it signed: 350 becomes -10, a turn
    // to the left.
    const float turned = Mathf::DeltaAngle(0, car.transform().eulerAngles().y);
    EXPECT_LT(turned, -5); // to the left
    EXPECT_GT(turned, -90);
    platform::DriverInput::statics.throttle = 0;
    platform::DriverInput::statics.steer = 0;
    platform::DriverInput::statics.brake = 1;
    // Eight seconds of brake alone stop the car and then take it backwards. Speed stays positive
    // in reverse; it is gear -1 that shows the direction.
    steps(400);
    EXPECT_EQ(car.currentGear, -1);
    EXPECT_NEAR(car.speed, car.handling.reverseSpeed, 1);
}

// A driver on the controls: round the loop by the waypoints, a handbrake flick half way round.
TEST_F(Car, DrivenRoundTheLoopAndThrownIntoADriftByItsInputs) {
    RingTrack track = RingTrack::build(40, 14, 400, 36);
    CarController& car = make_car(true);
    car.externalController = false;
    car.transform().set_position({-40, 0, 0});
    int next = 0;
    int drifting = 0;
    for (int frame = 0; frame < 60 * 40 && next < 36; ++frame) {
        const Vector3 to = track.route->world_position(next) - car.transform().position();
        // Distance is measured on the ground plane, and coming within 10 of a waypoint makes the
        // next one the target from the following frame.
        if (Vector2(to.x, to.z).magnitude() < 10) {
            ++next;
        }
        const Vector3 local = car.transform().InverseTransformDirection(to);
        // The angle to the target, in degrees, is divided by 5: 2.5 degrees off gives half lock,
        // and 5 or more gives full lock.
        platform::DriverInput::statics.steer =
            Mathf::Clamp(std::atan2(local.x, local.z) * Mathf::Rad2Deg / 5, -1.0f, 1.0f);
        platform::DriverInput::statics.throttle = car.speed < 55 ? 1.0f : 0.0f;
        // The handbrake is held for as long as waypoint 18, half of the 36, is the target.
        platform::DriverInput::statics.handbrake = next == 18 ? 1.0f : 0.0f;
        process->step();
        drifting += car.driftingNow ? 1 : 0;
    }
    // Reaching every waypoint shows that the car was caught again after the slide.
    EXPECT_EQ(next, 36);
    EXPECT_GE(drifting, 10);
}

TEST_F(Car, EngineStartWithoutTheGameTurnsTheEngineOnAtOnce) {
    CarController& car = make_car(false);
    car.engineRunning = false;
    car.fuelInput = 0;
    // The operation is called by name and must be found. Engine and fuel are on when it returns,
    // with no start left in progress.
    EXPECT_TRUE(call_operation(Ref<Component>(&car), "StartEngineSequence"));
    EXPECT_TRUE(car.engineRunning);
    EXPECT_EQ(car.fuelInput, 1);
    EXPECT_FALSE(CarController::statics.engineStarting);
}

} // namespace
