/*
 * Writes float samples to disk as 16-bit PCM behind a 44-byte header. Creation puts down a header
 * with no data, and each later write appends samples, then goes back to rewrite the header from
 * the running sample count. Every write must leave the file position at the end, since the next
 * one appends from wherever it stands.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine::audio {

namespace {

constexpr std::uint32_t kHeaderBytes = 44;
// The sizes a WAV header holds are 32-bit: the data stops growing there (about 13 hours of sound).
constexpr std::uint64_t kMaxSamples = (std::numeric_limits<std::uint32_t>::max() - kHeaderBytes) / 2;

// Stores the low byte first, as WAV headers need, whatever the machine's byte order: 44100 becomes
// 44 AC 00 00 in hex.
void put_u32(std::array<unsigned char, kHeaderBytes>& out, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        out[at + i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

void put_u16(std::array<unsigned char, kHeaderBytes>& out, std::size_t at, std::uint16_t value) {
    out[at] = static_cast<unsigned char>(value);
    out[at + 1] = static_cast<unsigned char>(value >> 8);
}

} // namespace

std::unique_ptr<WavFile> WavFile::create(const std::filesystem::path& path, int sample_rate,
                                         std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. From here the object owns the
    // open file and closes it.
    std::unique_ptr<WavFile> wav(new WavFile(file, sample_rate));
    wav->write_header();
    return wav;
}

WavFile::WavFile(std::FILE* file, int sample_rate) : file_(file), sample_rate_(sample_rate) {}

WavFile::~WavFile() {
    std::fclose(file_);
}

// Writes at the current position, so the file must stand at its start.
void WavFile::write_header() {
    // The cap on samples keeps this product within 32 bits.
    const auto data_bytes = static_cast<std::uint32_t>(written_ * 2);
    std::array<unsigned char, kHeaderBytes> header{};
    std::memcpy(header.data(), "RIFF", 4);
    // The RIFF size leaves out its own tag and field, 8 bytes: 100 samples give 36 + 200 = 236.
    put_u32(header, 4, kHeaderBytes - 8 + data_bytes);
    std::memcpy(header.data() + 8, "WAVEfmt ", 8);
    put_u32(header, 16, 16);
    put_u16(header, 20, 1); // PCM
    put_u16(header, 22, 1); // mono
    put_u32(header, 24, static_cast<std::uint32_t>(sample_rate_));
    put_u32(header, 28, static_cast<std::uint32_t>(sample_rate_ * 2));
    put_u16(header, 32, 2);
    put_u16(header, 34, 16);
    std::memcpy(header.data() + 36, "data", 4);
    put_u32(header, 40, data_bytes);
    std::fwrite(header.data(), 1, header.size(), file_);
}

void WavFile::write(std::span<const float> samples) {
    // Cannot go below zero, as each block is held to the room left; samples beyond it are dropped.
    const std::size_t room = static_cast<std::size_t>(kMaxSamples - written_);
    std::array<std::int16_t, 1024> block{};
    for (std::size_t done = 0; done < std::min(samples.size(), room);) {
        const std::size_t count = std::min({block.size(), samples.size() - done, room - done});
        for (std::size_t i = 0; i < count; ++i) {
            // Clamping first keeps the result inside 16 bits. The scale is symmetric: -1 gives
            // -32767 and 0.5 gives 16384.
            block[i] =
                static_cast<std::int16_t>(std::lround(std::clamp(samples[done + i], -1.0f, 1.0f) * 32767.0f));
        }
        std::fwrite(block.data(), sizeof(std::int16_t), count, file_);
        done += count;
        written_ += count;
    }
    // the header is kept true as the file grows, so a run that is killed still leaves a file that plays
    std::fseek(file_, 0, SEEK_SET);
    write_header();
    std::fseek(file_, 0, SEEK_END);
}

} // namespace engine::audio
