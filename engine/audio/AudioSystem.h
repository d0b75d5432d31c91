#pragma once

#include "engine/audio/AudioFrame.h"
#include "engine/audio/ClipBank.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Process;
} // namespace engine

namespace engine::audio {

// The sound of a process, made only when something listens (a device or a WAV file): at the end of every
// frame it reads the state of each enabled audio source and hands it to its sinks with the number of samples
// the frame lasted. A process without one mixes nothing.
class AudioSystem {
public:
    // Given each frame's state and the samples it covers, on the game's thread.
    using Sink = std::function<void(const AudioFrame& frame, std::size_t samples)>;

    explicit AudioSystem(Process& process);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* of(Process& process); // the process's, or nullptr when none listens
    static AudioSystem& open(Process& process);

    const ClipBank& bank() const { return *bank_; }
    std::uint64_t add_sink(Sink sink);
    void remove_sink(std::uint64_t id);
    // Writes what a mixer plays, frame by frame in game order, to `path` until the process ends.
    bool write_wav(const std::filesystem::path& path, std::string& error);

    // A source that became enabled; the system forgets it once it is disabled or gone.
    void track(AudioSource& source);
    const AudioFrame& last_frame() const { return frame_; }

private:
    struct Tracked {
        Ref<AudioSource> source;
        std::uint64_t id;
        std::size_t shots_seen;
        std::string clip_name; // `clip` resolved: the name it was read from
        std::optional<ClipId> clip;
    };
    struct SinkEntry {
        std::uint64_t id;
        Sink sink;
    };
    void end_frame();
    void collect();
    void read_source(Tracked& tracked, float listener);

    Process& process_;
    std::shared_ptr<const ClipBank> bank_;
    std::uint64_t hook_ = 0;
    std::vector<Tracked> tracked_;
    std::vector<SinkEntry> sinks_;
    std::vector<AudioFrame::Shot> recent_shots_; // the newest last
    AudioFrame frame_{};
    std::uint64_t next_source_ = 1;
    std::uint64_t next_shot_ = 1;
    std::uint64_t next_sink_ = 1;
    std::uint64_t samples_handed_ = 0;
    std::unique_ptr<WavFile> wav_;
    std::unique_ptr<Mixer> wav_mixer_;
    std::vector<float> wav_buffer_;
};

} // namespace engine::audio
