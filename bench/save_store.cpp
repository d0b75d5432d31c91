#include "game/save/Data_Utility.h"
#include "tests/support/TestProcess.h"

#include <benchmark/benchmark.h>

namespace {

// One save followed by its reload, as every coin grant does: an atomic replace with fsync, then a full read.
void BM_SaveThenReload(benchmark::State& state) {
    engine::TestProcess process;
    engine::GameObject::Create("SaveStore").AddComponent<Data_Utility>();
    process->step();
    for (auto _ : state) {
        Data_Utility::Add_Cash(1, CoinSource::Video);
        Data_Utility::Save_And_Reload();
    }
    benchmark::DoNotOptimize(Data_Utility::statics.Total_Cash);
}
BENCHMARK(BM_SaveThenReload)->Unit(benchmark::kMicrosecond);

void BM_LoadOnly(benchmark::State& state) {
    engine::TestProcess process;
    engine::GameObject::Create("SaveStore").AddComponent<Data_Utility>();
    process->step();
    for (auto _ : state) {
        Data_Utility::statics.instance->Load_Data();
    }
    benchmark::DoNotOptimize(Data_Utility::statics.Total_Cash);
}
BENCHMARK(BM_LoadOnly)->Unit(benchmark::kMicrosecond);

} // namespace
