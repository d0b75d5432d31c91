/*
 * Lets an AI drive a car round a ring track and checks its pace, its lap counting and its
 * behaviour without a route. place_ai sets up the car with engine, fuel and driving aids on, and
 * each test then runs the process until a condition holds or for a fixed time. The routeEnd hook
 * is static and outlives a test's process, so the test that sets it clears it again.
 */
#include "platform/vehicle/AICarController.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointsContainer.h"
#include "tests/support/RingTrack.h"
#include "tests/support/TestProcess.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Counts new contacts, so a lap without touching anything leaves it at zero.
class HitCounter : public Component {
public:
    int hits = 0;
    void OnCollisionEnter(Collision&) override { ++hits; }
};

constexpr float radius = 40;
constexpr float width = 14;

struct Racer {
    CarController* car;
    AICarController* ai;
    HitCounter* hits;
};

Racer place_ai() {
    GameObject& go = GameObject::Create("ai");
    go.transform().set_position({-radius, 0, 0});
    CarController& car = CarController::Assemble(go, {});
    car.isPlayer = false;
    car.engineRunning = true;
    car.fuelInput = 1;
    car.ABS = car.TCS = car.ESP = car.tractionHelper = true;
    AICarController& ai = go.AddComponent<AICarController>();
    return {&car, &ai, &go.AddComponent<HitCounter>()};
}

TEST(AICar, LapsTheLoopCleanlyAtABeatablePace) {
    TestProcess process;
    RingTrack::build(radius, width, 400, 36);
    Racer racer = place_ai();
    ASSERT_TRUE(process->run_until([&] { return racer.ai->lap >= 2; }, 60 * 90));
    // An average over two laps, standing start included.
    const float seconds_per_lap = Time::time() / 2;
    // the tires carry 0.9 g at best on this radius; the AI plans with less
    const float best = 2 * Mathf::PI * radius / std::sqrt(0.9f * 9.81f * radius);
    // One lap is about 251 m and the grip limit about 18.8 m/s, so best is near 13.4 seconds and
    // the accepted range is roughly 14.7 to 20.1.
    EXPECT_GT(seconds_per_lap, best * 1.1f);
    EXPECT_LT(seconds_per_lap, best * 1.5f);
    EXPECT_EQ(racer.hits->hits, 0);
    EXPECT_LT(racer.ai->currentWaypoint, 3); // just round again
}

int route_ends = 0;

TEST(AICar, RouteEndRunsTheGameStepThenWrapsAndCounts) {
    TestProcess process;
    RingTrack::build(radius, width, 400, 36);
    Racer racer = place_ai();
    AICarController::routeEnd = [](AICarController& ai) {
        // The hook runs before the wrap, while the index still stands one past the last waypoint.
        EXPECT_EQ(ai.currentWaypoint, ai.waypointsContainer->count());
        if (++route_ends == 2) {
            // Switched off inside the hook, yet the second lap must still be counted and the index
            // wrapped afterwards.
            ai.set_enabled(false); // as the game does on some maps
        }
    };
    ASSERT_TRUE(process->run_until([&] { return route_ends == 2; }, 60 * 90));
    EXPECT_EQ(racer.ai->lap, 2);
    EXPECT_EQ(racer.ai->currentWaypoint, 0);
    // Time enough for a disabled AI to show that it counts no more laps and leaves the car braked.
    process->run_seconds(6);
    EXPECT_EQ(racer.ai->lap, 2);
    EXPECT_LT(racer.car->speed, 1); // let go of the car and braked
    AICarController::routeEnd = nullptr;
}

TEST(AICar, WithoutARouteItLeavesTheCarAlone) {
    TestProcess process;
    Racer racer = place_ai();
    process->run_seconds(2);
    EXPECT_EQ(racer.car->speed, 0);
    // The AI has taken over the controls even so; it just plans a speed of 0.
    EXPECT_TRUE(racer.car->externalController);
    EXPECT_EQ(racer.ai->PlannedSpeed(), 0);
}

} // namespace
