/*
 * Decodes a WAV file into floats and measures overall level or a single frequency over a window of
 * them, giving 0 for an empty window.
 */
#include "tests/support/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>

namespace test_support {

std::vector<float> read_wav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr std::size_t header = 44;
    // The data tag must sit at byte 36, so a file with an extra chunk before it yields no samples.
    if (bytes.size() < header || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 36, "data", 4) != 0) {
        return {};
    }
    std::vector<float> samples((bytes.size() - header) / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::int16_t value = 0;
        std::memcpy(&value, bytes.data() + header + 2 * i, 2);
        samples[i] = static_cast<float>(value) / 32767.0f;
    }
    return samples;
}

double rms(std::span<const float> samples, std::size_t first, std::size_t count) {
    first = std::min(first, samples.size());
    // Clamping first beforehand keeps this subtraction from wrapping: of 100 samples, first 90 and
    // count 20 leave 10.
    count = std::min(count, samples.size() - first);
    if (count == 0) {
        return 0;
    }
    double sum = 0;
    for (std::size_t i = first; i < first + count; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(count));
}

double tone_level(std::span<const float> samples, std::size_t first, std::size_t count, double hz) {
    first = std::min(first, samples.size());
    count = std::min(count, samples.size() - first);
    if (count == 0) {
        return 0;
    }
    double re = 0;
    double im = 0;
    // Radians per sample at 44100 samples a second: 441 Hz repeats every 100 samples.
    const double step = 2 * std::numbers::pi * hz / 44100.0;
    for (std::size_t i = 0; i < count; ++i) {
        re += samples[first + i] * std::cos(step * static_cast<double>(i));
        im += samples[first + i] * std::sin(step * static_cast<double>(i));
    }
    // Over whole periods a sine of amplitude A sums to A * count / 2, hence the factor 2; hypot
    // makes its phase irrelevant.
    return 2 * std::hypot(re, im) / static_cast<double>(count);
}

} // namespace test_support
