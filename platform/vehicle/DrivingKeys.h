#pragma once

#include "engine/device/Touch.h"

#include <vector>

namespace platform {

// The keys a desktop player drives with, as further fingers on the on-screen driving controls: arrows or
// WASD steer, throttle and brake, space is the handbrake.
class DrivingKeys {
public:
    static std::vector<engine::KeyCode> gas() { return {engine::KeyCode::UpArrow, engine::KeyCode::W}; }
    static std::vector<engine::KeyCode> brake() { return {engine::KeyCode::DownArrow, engine::KeyCode::S}; }
    static std::vector<engine::KeyCode> left() { return {engine::KeyCode::LeftArrow, engine::KeyCode::A}; }
    static std::vector<engine::KeyCode> right() { return {engine::KeyCode::RightArrow, engine::KeyCode::D}; }
    static std::vector<engine::KeyCode> handbrake() { return {engine::KeyCode::Space}; }

    static bool any_held(const std::vector<engine::KeyCode>& keys);
    // 1 while only a right key is held, -1 while only a left one is.
    static float steer(const std::vector<engine::KeyCode>& left, const std::vector<engine::KeyCode>& right);
};

} // namespace platform
