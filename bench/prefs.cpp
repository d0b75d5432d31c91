/*
 * Times a preference store three ways: a write, a read by key, and the opening of an already
 * filled file. Each benchmark works on its own ScratchStore, which makes a temporary folder, opens
 * the store in it and deletes the folder at the end. The write and open benchmarks finish by
 * looking at a log sink, and any line in it turns the result into an error.
 */
#include "engine/log/LogSink.h"
#include "engine/prefs/PrefStore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

// A store on a fresh file in its own temporary folder, removed afterwards.
class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, so after success pattern holds the real
        // folder name.
        if (::mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
        }
        store_ = std::make_unique<engine::PrefStore>(folder_ / "prefs.db", log_);
    }
    ~ScratchStore() {
        // The store is closed before its folder is deleted; the error code keeps remove_all from
        // throwing inside a destructor.
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    engine::PrefStore& store() { return *store_; }
    std::filesystem::path file() const { return folder_ / "prefs.db"; }
    const engine::LogSink& log() const { return log_; }

private:
    std::filesystem::path folder_;
    // Declared before store_, so it is built first and destroyed last.
    engine::LogSink log_;
    std::unique_ptr<engine::PrefStore> store_;
};

void BM_SetIntDurable(benchmark::State& state) {
    ScratchStore scratch;
    int value = 0;
    for (auto _ : state) {
        // The value rises each pass, so no write repeats the stored number.
        scratch.store().SetInt("coins", ++value);
    }
    if (!scratch.log().lines().empty()) {
        state.SkipWithError("the store logged a failure");
    }
}
BENCHMARK(BM_SetIntDurable)->Unit(benchmark::kMicrosecond);

void BM_GetIntFromMemory(benchmark::State& state) {
    ScratchStore scratch;
    const auto keys = static_cast<int>(state.range(0));
    for (int i = 0; i < keys; ++i) {
        scratch.store().SetInt("key" + std::to_string(i), i);
    }
    // Written after the filler keys: Arg(10) reads from a store of 11.
    scratch.store().SetInt("carrer_lvl_no", 7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(scratch.store().GetInt("carrer_lvl_no"));
    }
}
BENCHMARK(BM_GetIntFromMemory)->Arg(10)->Arg(1000);

// A launch's open of a store of the game's size: the file's check and the load of every key.
void BM_OpenStore(benchmark::State& state) {
    ScratchStore scratch;
    const auto keys = static_cast<int>(state.range(0));
    for (int i = 0; i < keys; ++i) {
        scratch.store().SetInt("key" + std::to_string(i), i);
    }
    engine::LogSink log;
    for (auto _ : state) {
        // Closing is timed too, as opened is destroyed at the end of each pass.
        engine::PrefStore opened(scratch.file(), log);
        benchmark::DoNotOptimize(opened.GetInt("key0"));
    }
    if (!log.lines().empty()) {
        state.SkipWithError("the store logged a failure");
    }
}
BENCHMARK(BM_OpenStore)->Arg(64)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
