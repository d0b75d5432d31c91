#pragma once

#include "engine/audio/ClipBank.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine::audio {

// What the game's sources ask for at the end of one frame: a fixed-size value, so the mixer's thread takes
// it without allocating.
struct AudioFrame {
    static constexpr std::size_t kMaxSources = 96;
    static constexpr std::size_t kMaxShots = 32;

    struct Source {
        std::uint64_t id; // unique per source for the whole run
        ClipId clip;
        std::uint32_t generation; // a new Play() restarts the clip
        float gain;               // source volume x listener volume; 0 muted or paused
        float pitch;
        bool loop;
        bool playing;
    };
    // A one-shot started on a source; it plays over the source's own clip and ends with the source.
    struct Shot {
        std::uint64_t sequence; // rises by one per shot over the run
        std::uint64_t source;
        ClipId clip;
        float scale;
    };

    std::array<Source, kMaxSources> sources{};
    std::size_t source_count = 0;
    std::array<Shot, kMaxShots> shots{};
    std::size_t shot_count = 0;
};

} // namespace engine::audio
