#pragma once

#include "engine/core/RandomSource.h"
#include "platform/ads/AdWorld.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// The outcomes of one run's draws. Each key (a network, unit or format and what is drawn) has its own random
// source seeded from the run's seed and the key, and its own place in a sequence, so outcomes do not depend
// on how draws of other keys interleave with it.
class DrawStreams {
public:
    explicit DrawStreams(std::uint64_t seed) : seed_(seed) {}

    bool draw(std::string_view key, const Draw& rule);

private:
    struct Stream {
        engine::RandomSource random;
        std::size_t turns = 0;
    };

    Stream& stream(std::string_view key);

    std::uint64_t seed_;
    std::map<std::string, Stream, std::less<>> streams_;
};

} // namespace platform
