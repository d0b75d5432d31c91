/*
 * Supplies a clock that runs with system time plus an offset until set_now freezes it; advance
 * moves whichever applies.
 */
#include "engine/device/DeviceProfile.h"

namespace engine {

DeviceProfile::Clock::time_point DeviceProfile::now() const {
    return fixed_now_ ? *fixed_now_ : Clock::now() + offset_;
}

void DeviceProfile::set_now(Clock::time_point when) {
    fixed_now_ = when;
}

void DeviceProfile::advance(Clock::duration by) {
    if (fixed_now_) {
        *fixed_now_ += by;
    } else {
        offset_ += by;
    }
}

} // namespace engine
