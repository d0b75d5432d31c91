// Cost of the tween pass per running tween, and heap allocations per steady-state frame.
#include "bench/CountingAllocator.h"
#include "engine/core/Engine.h"
#include "platform/tween/Tweens.h"
#include "tests/support/TestProcess.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;
using platform::tween::Tweens;

// The mix the screens run: endless punches, shakes and turns, and sequences of moves and fades.
void start_tweens(int objects) {
    // The remainder deals the four kinds out evenly: 100 objects give 25 of each. Endless loops
    // keep the number of running tweens constant while frames are timed.
    for (int i = 0; i < objects; ++i) {
        GameObject& object = GameObject::Create("T");
        Transform& t = object.transform();
        switch (i % 4) {
        case 0:
            Tweens::PunchScale(t, {-0.1f, -0.1f, -0.1f}, 2.0f, 0, 1.0f).SetLoops(-1);
            break;
        case 1:
            Tweens::ShakeScale(t, 1.0f, {0.4f, 0.3f, 0}, 0, 0.0f, false).SetLoops(-1);
            break;
        case 2:
            Tweens::RotateBy(t, {0, 0, 7}, 0.8f).SetLoops(-1);
            break;
        default:
            // The parts run one after another, so a loop lasts 0.5 + 0.5 + 0.2 = 1.2 seconds. The
            // loop count is set on the sequence, not on its parts.
            Tweens::NewSequence(object)
                .Append(Tweens::LocalMove(t, {10, 0, 0}, 0.5f))
                .Append(Tweens::Scale(t, 2.0f, 0.5f))
                .AppendInterval(0.2f)
                .SetLoops(-1);
            break;
        }
    }
}

void BM_TweenPass(benchmark::State& state) {
    TestProcess p;
    const int tweens = static_cast<int>(state.range(0));
    start_tweens(tweens);
    p->run_frames(2);
    for (auto _ : state) {
        p->step();
    }
    // Divides the whole frame by the number of objects, so a sequence counts as one tween despite
    // its two inner ones. A 20 microsecond frame with 1000 tweens shows as 20 ns. Fixed frame
    // costs weigh more at 100 than at 1000.
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * tweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenPass)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TweenFrameAllocations(benchmark::State& state) {
    TestProcess p;
    start_tweens(1000);
    p->run_frames(2);
    long frames = 0;
    // Read after the tweens are created and two frames have run, so their set-up allocations are
    // not counted.
    const long before = bench::allocations.load();
    for (auto _ : state) {
        p->step();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_TweenFrameAllocations)->Unit(benchmark::kMicrosecond);

} // namespace
