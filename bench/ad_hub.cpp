// The ad hub's analytics facade and its per-frame reconnect check. The check runs every frame: it should cost
// well under a microsecond and allocate nothing when the reachability has not changed.
#include "bench/CountingAllocator.h"
#include "engine/core/GameObject.h"
#include "mediation/hub/All_AdsManager.h"
#include "tests/support/TestProcess.h"

#include <benchmark/benchmark.h>

namespace {

All_AdsManager& started_hub(engine::TestProcess& process) {
    auto& hub = engine::GameObject::Create("All_AdsManager").AddComponent<All_AdsManager>();
    process->run_frames(3); // Start has run and the analytics start has settled
    return hub;
}

void ReconnectCheckUnchanged(benchmark::State& state) {
    engine::TestProcess process;
    All_AdsManager& hub = started_hub(process);
    const long before = bench::allocations.load();
    for (auto _ : state) {
        hub.Update();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ReconnectCheckUnchanged);

// Arg: the hub's isShowLogs (the "Logging an Event: " line).
void LogEvent(benchmark::State& state) {
    engine::TestProcess process;
    All_AdsManager& hub = started_hub(process);
    hub.isShowLogs = state.range(0) != 0;
    const long before = bench::allocations.load();
    for (auto _ : state) {
        hub.LogEvent("drift_mode1_lvl3_win");
    }
    state.counters["allocs_per_call"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(LogEvent)->Arg(0)->Arg(1);

} // namespace
