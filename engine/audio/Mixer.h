#pragma once

#include "engine/audio/AudioFrame.h"
#include "engine/audio/ClipBank.h"

#include <array>
#include <cstdint>
#include <span>

namespace engine::audio {

// Plays the frames it is given: each playing source's clip (looped or once, at its gain and pitch) and the
// one-shots started on the sources, overlapping. A source missing from a frame stops, one-shots and all.
// Neither call allocates or locks, so the device's thread may run both.
class Mixer {
public:
    explicit Mixer(const ClipBank& bank) : bank_(&bank) {}

    void apply(const AudioFrame& frame);
    // Mixes into `out` (overwritten), ramping each voice's gain from the last render to the frame's.
    void render(std::span<float> out);

    // The sequence of the last one-shot taken from a frame (0 before any).
    std::uint64_t last_shot() const { return last_shot_; }
    std::size_t voices_sounding() const;

private:
    struct Voice {
        std::uint64_t source = 0;
        ClipId clip = 0;
        std::uint32_t generation = 0;
        double position = 0; // in samples of the clip
        float pitch = 1;
        float gain = 0;      // the target
        float last_gain = 0; // reached at the end of the last render
        bool loop = false;
        bool active = false;
        bool done = false; // a clip played once to its end: silent until its source plays again
        bool seen = false; // present in the frame being applied
    };
    static constexpr std::size_t kMaxVoices = AudioFrame::kMaxSources + AudioFrame::kMaxShots;

    Voice* voice_of(std::uint64_t source, bool shot);
    Voice* free_voice();
    void apply_source(const AudioFrame::Source& source);
    void apply_shot(const AudioFrame& frame, const AudioFrame::Shot& shot);
    void mix_voice(Voice& voice, std::span<float> out);

    const ClipBank* bank_;
    // Voices of sources' own clips first, then those of one-shots (marked by `shot_`).
    std::array<Voice, kMaxVoices> voices_{};
    std::array<bool, kMaxVoices> shot_{};
    std::array<float, kMaxVoices> shot_scale_{};
    std::uint64_t last_shot_ = 0;
};

} // namespace engine::audio
