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

// The amplitude of the sine at `hz` in `samples[first, first + count)` (a single-bin Fourier sum).
double tone_level(std::span<const float> samples, std::size_t first, std::size_t count, double hz);

} // namespace test_support
