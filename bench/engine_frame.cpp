// Frame-loop costs of the engine core, and heap allocations per steady-state frame.
#include "bench/CountingAllocator.h"
#include "engine/core/Engine.h"
#include "tests/support/TestProcess.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

using namespace engine;

// Update adds speed to x with no delta time, so the step is per frame, and each instance costs one
// position read and one write.
class Mover : public Component {
public:
    float speed = 1.0f;
    void Update() override {
        transform().set_localPosition(transform().localPosition() + Vector3{speed, 0, 0});
    }
};

class Idle : public Component {
public:
    int value = 0;
};

// Both routines loop forever, so a started one is still waiting at the end of a run. They and tick
// share the one steps counter.
class Stepper : public Component {
public:
    long steps = 0;
    Routine frames() {
        for (;;) {
            co_await NextFrame{};
            ++steps;
        }
    }
    Routine seconds() {
        for (;;) {
            // Uses a different awaitable from frames(), so starting both kinds exercises both
            // waits.
            co_await WaitForSeconds{0.0f};
            ++steps;
        }
    }
    void tick() { ++steps; }
    static const Operations<Stepper> operations;
};
// Ties the string to the member function; the Invoke and InvokeRepeating calls below must use this
// exact name.
const Operations<Stepper> Stepper::operations{{"tick", &Stepper::tick}};

// Makes objects times per_object components, so fill<Mover>(1000, 3) gives 3000. The callers
// construct their TestProcess first.
template <class C>
void fill(int objects, int per_object) {
    for (int i = 0; i < objects; ++i) {
        auto& object = GameObject::Create("O");
        for (int j = 0; j < per_object; ++j) {
            object.AddComponent<C>();
        }
    }
}

void BM_FrameWithUpdates(benchmark::State& state) {
    TestProcess p;
    fill<Mover>(1000, 3);
    // Two untimed frames keep one-time work on the new components out of the measurement.
    p->run_frames(2);
    for (auto _ : state) {
        p->step();
    }
    // kIsRate divides the count by the elapsed time and kInvert flips the result, which leaves
    // time per component. The 3000 is 1000 objects times 3 and must follow the fill call: 10
    // frames in 300 microseconds are 30,000 updates, or 10 ns each.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 3000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithUpdates)->Unit(benchmark::kMicrosecond);

// The same object count with components that override no hook: the loop never visits them.
void BM_FrameWithoutHooks(benchmark::State& state) {
    TestProcess p;
    fill<Idle>(1000, 3);
    p->run_frames(2);
    for (auto _ : state) {
        p->step();
    }
}
BENCHMARK(BM_FrameWithoutHooks)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume(benchmark::State& state) {
    TestProcess p;
    auto& stepper = GameObject::Create("S").AddComponent<Stepper>();
    const int routines = 1000;
    for (int i = 0; i < routines; ++i) {
        // Even indices wait by frame and odd ones by time, 500 of each. The counter below charges
        // one resume per routine per step.
        stepper.StartCoroutine(i % 2 == 0 ? stepper.frames() : stepper.seconds());
    }
    p->run_frames(2);
    for (auto _ : state) {
        p->step();
    }
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * routines,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

// 10 000 delayed calls waiting: a frame in which none is due, then one in which all repeat each frame.
void BM_PendingDelayedCalls(benchmark::State& state) {
    TestProcess p;
    // The argument comes from the registration below: 0 leaves the calls waiting, 1 makes them
    // repeat.
    const bool firing = state.range(0) != 0;
    auto& stepper = GameObject::Create("S").AddComponent<Stepper>();
    for (int i = 0; i < 10'000; ++i) {
        if (firing) {
            // The counter assumes 10,000 calls a step, which needs a frame time no shorter than
            // this period.
            stepper.InvokeRepeating("tick", 0.0f, 1.0f / 60.0f);
        } else {
            // Delays run from 1000 to 10,999 seconds, all different, so the first falls due only
            // after 1000 seconds of game time.
            stepper.Invoke("tick", 1000.0f + static_cast<float>(i));
        }
    }
    p->run_frames(2);
    for (auto _ : state) {
        p->step();
    }
    state.SetLabel(firing ? "all fire each frame" : "none due");
    if (firing) {
        state.counters["ns_per_call"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * 10'000.0,
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
}
BENCHMARK(BM_PendingDelayedCalls)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Heap allocations of a steady-state frame with every kind of per-frame work: updates, fixed steps,
// routines on every wait, repeating calls. Goal: 0.
void BM_AllocationsPerFrame(benchmark::State& state) {
    ProcessOptions options;
    options.frame_time = 0.03; // one or two fixed steps a frame
    TestProcess p(options);
    fill<Mover>(100, 3);
    auto& stepper = GameObject::Create("S").AddComponent<Stepper>();
    for (int i = 0; i < 100; ++i) {
        stepper.StartCoroutine(i % 2 == 0 ? stepper.frames() : stepper.seconds());
        // With 0.03 s frames a 0.05 s period falls due in about three frames of five, so the
        // average covers frames with and without these calls.
        stepper.InvokeRepeating("tick", 0.0f, 0.05f);
    }
    // Ten frames of warm-up let one-time growth happen before the allocation count is read.
    p->run_frames(10);
    long frames = 0;
    // The count is a running total, so only its growth across the loop is divided by the frames.
    const long before = bench::allocations.load();
    for (auto _ : state) {
        p->step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_AllocationsPerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
