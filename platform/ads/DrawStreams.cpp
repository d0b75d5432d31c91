#include "platform/ads/DrawStreams.h"

#include <algorithm>

namespace platform {

namespace {

// FNV-1a: a stable hash, the same on every platform, unlike std::hash.
std::uint64_t stable_hash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

// [0, 1) from the top 53 bits, so a rate of 1 always hits and a rate of 0 never does.
double unit_interval(engine::RandomSource& random) {
    return static_cast<double>(random.next() >> 11) * 0x1.0p-53;
}

} // namespace

DrawStreams::Stream& DrawStreams::stream(std::string_view key) {
    auto it = streams_.find(key);
    if (it == streams_.end()) {
        it = streams_.emplace(std::string(key), Stream{engine::RandomSource(seed_ ^ stable_hash(key)), 0})
                 .first;
    }
    return it->second;
}

bool DrawStreams::draw(std::string_view key, const Draw& rule) {
    Stream& s = stream(key);
    const std::size_t turn = s.turns++;
    switch (rule.mode) {
    case Draw::Mode::Always:
        return true;
    case Draw::Mode::Never:
        return false;
    case Draw::Mode::Sequence:
        if (rule.sequence.empty()) {
            return true;
        }
        return rule.sequence[std::min(turn, rule.sequence.size() - 1)];
    case Draw::Mode::Rate:
        return unit_interval(s.random) < rule.rate;
    }
    return true;
}

} // namespace platform
