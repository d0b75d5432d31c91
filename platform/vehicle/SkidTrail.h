#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>

namespace platform {

// The marks a car's rear tyres leave on the ground while they slide: one piece of line per physics step
// of sliding, the oldest overwritten once the trail is full, so a long drift costs no more memory. The
// marks live in the trail itself: a car copied from its template, or one that slides for the first time,
// allocates nothing in the race's frames.
class SkidTrail {
public:
    struct Mark {
        engine::Vector3 from;
        engine::Vector3 to;
    };
    enum Tyre { RearLeft, RearRight };

    static constexpr std::size_t capacity = 1024;

    // Where `tyre` stands after a step and whether it slid: a sliding tyre marks the ground from where it
    // stood the step before, if it slid then too.
    void step(Tyre tyre, engine::Vector3 at, bool sliding);
    void clear();

    // In no particular order.
    std::span<const Mark> marks() const { return {marks_.data(), count_}; }

private:
    std::array<Mark, capacity> marks_{};
    std::size_t count_ = 0;
    std::size_t next_ = 0; // where the next mark goes once the trail is full
    std::array<std::optional<engine::Vector3>, 2> sliding_from_{};
};

} // namespace platform
