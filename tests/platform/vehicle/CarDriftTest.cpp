#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/TireModel.h"
#include "tests/support/RingTrack.h"
#include "tests/support/TestProcess.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float kRadius = 30;
constexpr float kWidth = 14;

Vector2 plane(Vector3 v) {
    return {v.x, v.z};
}

// Holds a drift round the ring as a driver would: aims the front wheels at a point a few metres ahead on
// the ring (which counter-steers by itself once the tail is out) and rides the throttle on the slide angle.
// From `catch_at` on it only steers along the direction of travel off the throttle, to catch the slide.
class DriftDriver : public Component {
public:
    int kick = 0;           // steps of handbrake at the start
    int catch_at = 1 << 30; // step from which it catches the slide
    float slide_target = 25;

    int steps = 0;
    int run = 0;
    int longest = 0;
    int sliding_steps = 0;
    int last_sliding_step = 0;
    float widest_slide = 0;
    float nearest = kRadius;
    float farthest = kRadius;

    void FixedUpdate() override {
        CarController& car = *GetComponent<CarController>();
        ++steps;
        const float lock = std::max(car.SteeringLock(), 1.0f);
        const float slide = std::fabs(car.slideAngle);
        if (steps < catch_at) {
            car.steerInput = Mathf::Clamp(aim_at_ring(8) / lock, -1.0f, 1.0f);
            // never lifted off: that would catch the slide
            const float gap = (slide_target - slide) / slide_target;
            car.throttleInput = Mathf::Clamp(0.6f + 1.5f * gap, 0.3f, 1.0f);
            car.handbrakeInput = steps <= kick ? 1.0f : 0.0f;
        } else {
            car.steerInput = Mathf::Clamp(car.slideAngle / lock, -1.0f, 1.0f);
            car.throttleInput = 0;
            car.handbrakeInput = 0;
        }
        record(car);
    }

private:
    float aim_at_ring(float ahead) const {
        const Vector2 at = plane(transform().position());
        const float along = std::atan2(at.y, -at.x) + ahead / kRadius;
        const Vector2 to = RingTrack::on_circle(kRadius, along) - at;
        const Vector2 forward = plane(transform().forward()).normalized();
        return std::atan2(Vector2::Dot(to, platform::tire::side_axis(forward)), Vector2::Dot(to, forward)) *
               Mathf::Rad2Deg;
    }
    void record(const CarController& car) {
        const bool sliding = std::fabs(car.GetGroundContact(CarController::RearRight).sidewaysSlip) > 0.1f;
        run = sliding ? run + 1 : 0;
        longest = std::max(longest, run);
        sliding_steps += sliding ? 1 : 0;
        last_sliding_step = sliding ? steps : last_sliding_step;
        widest_slide = std::max(widest_slide, std::fabs(car.slideAngle));
        const float r = plane(transform().position()).magnitude();
        nearest = std::min(nearest, r);
        farthest = std::max(farthest, r);
    }
};

struct Upgrade {
    float min_SteerAngle, max_SteerAngle;
};
// What the race hands the car for drift upgrades 0, 1 and 2.
constexpr Upgrade kUpgrades[] = {{10, 10}, {35, 40}, {35, 40}};

class CarDrift : public ::testing::Test {
protected:
    TestProcess process;

    static void build_walls() { RingTrack::build(kRadius, kWidth, 400, 36); }

    // The car on the ring's centre line at `kmh`, with the assists the race switches on.
    static DriftDriver& place(Upgrade upgrade, float kmh) {
        GameObject& go = GameObject::Create("car");
        go.transform().set_position({-kRadius, 0, 0});
        CarController& car = CarController::Assemble(go, {});
        car.externalController = true;
        car.engineRunning = true;
        car.fuelInput = 1;
        car.ABS = car.TCS = car.ESP = car.tractionHelper = true;
        car.min_SteerAngle = upgrade.min_SteerAngle;
        car.max_SteerAngle = upgrade.max_SteerAngle;
        go.GetComponent<Rigidbody>()->set_velocity({0, 0, kmh / 3.6f});
        return go.AddComponent<DriftDriver>();
    }
};

TEST_F(CarDrift, HandbrakeOrPowerStartsADriftThatThrottleAndCounterSteerHoldRoundTheCorner) {
    struct Case {
        const char* what;
        int kick;
        float kmh;
    };
    build_walls();
    const Case cases[] = {{"handbrake flick", 20, 50}, {"power", 0, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DriftDriver& driver = place(kUpgrades[2], c.kmh);
        process->run_game_seconds(12);
        EXPECT_GE(driver.longest, 400);
        EXPECT_LT(driver.widest_slide, 60); // never spun
        EXPECT_GT(driver.nearest, kRadius - kWidth / 2 + 1);
        EXPECT_LT(driver.farthest, kRadius + kWidth / 2 - 1);
        Object::DestroyImmediate(driver.gameObject());
    }
}

TEST_F(CarDrift, CounterSteerCatchesTheSlideAndAWiderLockCatchesItSooner) {
    // open ground: once caught, the car runs straight on
    int caught_after[3] = {};
    for (int upgrade : {0, 2}) {
        SCOPED_TRACE(upgrade);
        DriftDriver& driver = place(kUpgrades[upgrade], 50);
        driver.kick = 20;
        driver.catch_at = 200;
        process->run_game_seconds(7);
        const auto& car = *driver.GetComponent<CarController>();
        EXPECT_GT(driver.last_sliding_step, driver.catch_at - 10); // it was sliding when the catch began
        caught_after[upgrade] = driver.last_sliding_step - driver.catch_at;
        EXPECT_LT(caught_after[upgrade], 50);
        EXPECT_LT(driver.widest_slide, 60);
        EXPECT_LT(std::fabs(car.slideAngle), 2);
        EXPECT_GT(car.speed, 20); // caught, not stopped by a spin
        Object::DestroyImmediate(driver.gameObject());
    }
    EXPECT_LT(caught_after[2], caught_after[0]);
}

TEST_F(CarDrift, DriftUpgradesBankMoreSlidingStepsForTheSameDriver) {
    build_walls();
    int sliding[3] = {};
    for (int upgrade = 0; upgrade < 3; ++upgrade) {
        DriftDriver& driver = place(kUpgrades[upgrade], 50);
        driver.kick = 20;
        process->run_game_seconds(30);
        sliding[upgrade] = driver.sliding_steps;
        Object::DestroyImmediate(driver.gameObject());
    }
    EXPECT_GT(sliding[2], sliding[0] * 3 / 2);
    EXPECT_EQ(sliding[1], sliding[2]); // the same limits
}

} // namespace
