#pragma once

#include "engine/audio/Synth.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::audio {

using ClipId = std::uint32_t;

// The synthesised clips of a run, by name. Built once at start-up and read, never changed, by the mixer's
// thread.
class ClipBank {
public:
    ClipBank() = default;
    explicit ClipBank(std::span<const ClipSpec> specs);

    std::optional<ClipId> find(std::string_view name) const;
    std::span<const float> samples(ClipId id) const { return clips_[id]; }
    std::size_t size() const { return clips_.size(); }
    // The clip's length in seconds; 0 for a name not in the bank.
    double seconds(std::string_view name) const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::vector<std::vector<float>> clips_;
    std::unordered_map<std::string, ClipId, NameHash, std::equal_to<>> ids_;
};

} // namespace engine::audio
