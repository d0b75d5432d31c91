// The sound's cost per frame: the game thread's read of the sources, and the mixer's work for one frame of
// samples, with the allocations each makes (the mixer must make none: it runs on the device's thread).
#include "bench/CountingAllocator.h"
#include "content/ContentData.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/media/AudioSource.h"
#include "tests/support/TestProcess.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr std::size_t kFrameSamples = 735; // 1/60 s

// A race's sources: music, engine, tyres, a crash, the flag and a countdown beep, and idle ones besides.
void place_sources(int idle) {
    const char* playing[] = {"race_music_0", "engine", "screech", "crash", "flag", "countdown_beep"};
    for (const char* clip : playing) {
        auto& source = engine::GameObject::Create(clip).AddComponent<engine::AudioSource>();
        source.clip = clip;
        source.loop = true;
        source.pitch = 1.3f;
        source.Play();
    }
    for (int i = 0; i < idle; ++i) {
        auto& source = engine::GameObject::Create("idle").AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source.clip = "click";
    }
}

// A whole frame with the sources in it, read by the sound system (range 1) or not (0: a headless run).
void BM_FrameWithSources(benchmark::State& state) {
    engine::TestProcess p;
    p.options().clips = content::ContentData::clip_bank();
    p.relaunch();
    if (state.range(1) != 0) {
        engine::audio::AudioSystem::open(*p);
    }
    place_sources(static_cast<int>(state.range(0)));
    p->run_frames(2);
    const long before = bench::allocations.load();
    long frames = 0;
    for (auto _ : state) {
        p->step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWithSources)->ArgsProduct({{0, 40}, {0, 1}});

void BM_MixOneFrame(benchmark::State& state) {
    engine::TestProcess p;
    p.options().clips = content::ContentData::clip_bank();
    p.relaunch();
    engine::audio::AudioSystem& system = engine::audio::AudioSystem::open(*p);
    place_sources(0);
    p->step();
    const engine::audio::AudioFrame frame = system.last_frame();
    engine::audio::Mixer mixer(system.bank());
    std::vector<float> out(kFrameSamples);
    const long before = bench::allocations.load();
    long frames = 0;
    for (auto _ : state) {
        mixer.apply(frame);
        mixer.render(out);
        benchmark::DoNotOptimize(out.data());
        ++frames;
    }
    state.counters["voices"] = static_cast<double>(mixer.voices_sounding());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_MixOneFrame);

} // namespace
