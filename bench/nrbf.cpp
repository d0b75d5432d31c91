/*
 * Times encoding and decoding of one save-shaped NRBF record. Both benchmarks take the record from
 * save_record: one writes it on each iteration, the other writes it once before timing and reads
 * those bytes again and again. Each multiplies iterations by the encoded size, so the two
 * throughputs can be compared directly.
 */
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr std::string_view kLibraryName = "Velmora, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The length must be at least 1, because element 0 is written unconditionally; first_set(3) gives
// 1, 0, 0.
nrbf::Int32Array first_set(std::size_t length) {
    nrbf::Int32Array flags(length, 0);
    flags[0] = 1;
    return flags;
}

// The save record with fresh-start values: 10 cars, 15 levels.
nrbf::ClassRecord save_record() {
    nrbf::ClassRecord record{"Data_Utility+playerData",
                             {{"_p", first_set(10)}, {"lev", first_set(15)}, {"PD", first_set(31)}}};
    // Adds PD1 to PD18 after the PD array; with the later additions the record has 30 members.
    for (int i = 1; i <= 18; ++i) {
        record.members.push_back({"PD" + std::to_string(i), 0});
    }
    for (const char* name : {"C_P", "PCD", "t_C", "sou", "mus", "q", "c_l"}) {
        record.members.push_back({name, 0});
    }
    record.members.push_back({"isa", true});
    record.members.push_back({"is_ap", false});
    return record;
}

void BM_EncodeSaveRecord(benchmark::State& state) {
    const nrbf::ClassRecord record = save_record();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto written = nrbf::write(record, kLibraryName);
        bytes = written.value()->size();
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_EncodeSaveRecord);

void BM_DecodeSaveRecord(benchmark::State& state) {
    const auto written = nrbf::write(save_record(), kLibraryName);
    // Refers into written, which therefore has to stay alive for the whole loop.
    const std::vector<std::uint8_t>& bytes = *written.value();
    for (auto _ : state) {
        auto read = nrbf::read(bytes);
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeSaveRecord);

} // namespace
