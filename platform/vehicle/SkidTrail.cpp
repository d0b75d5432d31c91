/*
 * Joins a tyre's successive sliding positions into marks, appending until the array is full and
 * then reusing its slots in a circle.
 */
#include "platform/vehicle/SkidTrail.h"

namespace platform {

void SkidTrail::step(Tyre tyre, engine::Vector3 at, bool sliding) {
    std::optional<engine::Vector3>& from = sliding_from_[tyre];
    if (!sliding) {
        // Forgetting the position keeps the next slide from joining across the gap.
        from.reset();
        return;
    }
    if (from) {
        const Mark mark{*from, at};
        if (count_ < capacity) {
            marks_[count_++] = mark;
        } else {
            marks_[next_] = mark;
            next_ = (next_ + 1) % capacity;
        }
    }
    from = at;
}

void SkidTrail::clear() {
    count_ = 0;
    next_ = 0;
    sliding_from_ = {};
}

} // namespace platform
