// The cost of one call of a listener list by its length: linear, one visit per listener.
#include "engine/ui/Event.h"

#include <benchmark/benchmark.h>

namespace {

void BM_EventInvoke(benchmark::State& state) {
    engine::Event<int> event;
    long sum = 0;
    for (int64_t i = 0; i < state.range(0); ++i) {
        event.AddListener([&sum](int v) { sum += v; });
    }
    for (auto _ : state) {
        event.Invoke(1);
    }
    benchmark::DoNotOptimize(sum);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EventInvoke)->RangeMultiplier(4)->Range(16, 16384)->Complexity();

} // namespace
