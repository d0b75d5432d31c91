#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace engine::audio {

// A 16-bit mono PCM WAV file written as it goes, its header's sizes set after every write.
class WavFile {
public:
    // Empty, with `error` set, when the file cannot be made.
    static std::unique_ptr<WavFile> create(const std::filesystem::path& path, int sample_rate,
                                           std::string& error);
    ~WavFile();
    WavFile(const WavFile&) = delete;
    WavFile& operator=(const WavFile&) = delete;

    void write(std::span<const float> samples);
    std::uint64_t samples_written() const { return written_; }

private:
    WavFile(std::FILE* file, int sample_rate);
    void write_header();

    std::FILE* file_;
    int sample_rate_;
    std::uint64_t written_ = 0;
};

} // namespace engine::audio
