// One physics step of four cars on a track of 400 wall segments, and the heap allocations of a steady step.
#include "bench/CountingAllocator.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/vehicle/AICarController.h"
#include "platform/vehicle/CarController.h"
#include "tests/support/RingTrack.h"
#include "tests/support/TestProcess.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

namespace {

using namespace engine;

struct Race {
    std::vector<CarController*> cars;
    std::vector<AICarController*> drivers;

    Race() {
        RingTrack::build(60, 14, 400, 48);
        for (int i = 0; i < 4; ++i) {
            const Vector2 at = RingTrack::on_circle(60, 0.4f * static_cast<float>(i));
            GameObject& go = GameObject::Create("car");
            go.transform().set_position({at.x, 0, at.y});
            go.transform().set_rotation(
                Quaternion::Euler(0, 0.4f * static_cast<float>(i) * Mathf::Rad2Deg, 0));
            CarController& car = CarController::Assemble(go, {});
            car.engineRunning = true;
            car.fuelInput = 1;
            car.ABS = car.TCS = car.ESP = car.tractionHelper = true;
            AICarController& driver = go.AddComponent<AICarController>();
            driver.currentWaypoint = 1 + 3 * i;
            cars.push_back(&car);
            drivers.push_back(&driver);
        }
    }

    // What the frame loop does in one fixed step: the drivers and cars, then the world.
    void step(PhysicsWorld& world) {
        for (std::size_t i = 0; i < cars.size(); ++i) {
            drivers[i]->FixedUpdate();
            cars[i]->FixedUpdate();
        }
        world.step(Time::fixedDeltaTime());
    }
};

void BM_PhysicsStepFourCars(benchmark::State& state) {
    TestProcess process;
    Race race;
    process->run_game_seconds(3.0); // the drivers' routes found, cars up to speed
    PhysicsWorld& world = PhysicsWorld::current();
    for (int i = 0; i < 500; ++i) {
        race.step(world);
    }
    long steps = 0;
    const long before = bench::allocations.load();
    for (auto _ : state) {
        race.step(world);
        ++steps;
    }
    state.counters["allocs_per_step"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(steps));
    state.counters["bodies"] = static_cast<double>(world.body_count());
    float slowest = 1e9f;
    for (const CarController* car : race.cars) {
        slowest = std::min(slowest, car->speed);
    }
    state.counters["slowest_kmh"] = slowest; // the cars really are racing round
}
BENCHMARK(BM_PhysicsStepFourCars)->Unit(benchmark::kMicrosecond);

// The same inside the engine's frame loop: one fixed step a frame.
void BM_FrameWithOnePhysicsStep(benchmark::State& state) {
    ProcessOptions options;
    options.frame_time = 0.02;
    TestProcess process{options};
    Race race;
    process->run_game_seconds(13.0);
    long frames = 0;
    const long before = bench::allocations.load();
    for (auto _ : state) {
        process->step();
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_FrameWithOnePhysicsStep)->Unit(benchmark::kMicrosecond);

} // namespace
