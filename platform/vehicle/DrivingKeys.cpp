/*
 * Answers whether driving keys are held and turns two key lists into a steering value. An empty
 * list counts as not held.
 */
#include "platform/vehicle/DrivingKeys.h"

#include "engine/device/Input.h"

#include <algorithm>

namespace platform {

bool DrivingKeys::any_held(const std::vector<engine::KeyCode>& keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [](engine::KeyCode key) { return engine::Input::GetKey(key); });
}

float DrivingKeys::steer(const std::vector<engine::KeyCode>& left,
                         const std::vector<engine::KeyCode>& right) {
    // Holding both sides gives 1 - 1 = 0, as does holding neither.
    return (any_held(right) ? 1.0f : 0.0f) - (any_held(left) ? 1.0f : 0.0f);
}

} // namespace platform
