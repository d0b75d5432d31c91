/*
 * Records skid marks by joining a tyre's successive sliding positions, in a buffer that wraps once
 * full.
 */
#include "platform/vehicle/SkidTrail.h"

namespace platform {

void SkidTrail::step(Tyre tyre, engine::Vector3 at, bool sliding) {
    std::optional<engine::Vector3>& from = sliding_from_[tyre];
    if (!sliding) {
        // Dropping the start point keeps separate slides from being joined by a line.
        from.reset();
        return;
    }
    if (from) {
        const Mark mark{*from, at};
        if (marks_.size() < capacity) {
            marks_.push_back(mark);
        } else {
            // next_ is still 0 when the trail first fills, so overwriting starts with the oldest
            // mark.
            marks_[next_] = mark;
            next_ = (next_ + 1) % capacity;
        }
    }
    from = at;
}

void SkidTrail::clear() {
    marks_.clear();
    next_ = 0;
    sliding_from_ = {};
}

} // namespace platform
