#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <vector>

namespace test_support {

// The samples of a 16-bit mono WAV file, in -1..1; empty when it is not one.
std::vector<float> read_wav(const std::filesystem::path& path);

// Root mean square of `samples[first, first + count)` (clamped to the samples).
double rms(std::span<const float> samples, std::size_t first, std::size_t count);

} // namespace test_support
