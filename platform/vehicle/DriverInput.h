#pragma once

namespace platform {

// What the player asks of the car this frame, from the on-screen controls; the player's car reads it and
// adds the keyboard. Throttle, brake and handbrake 0..1, steer -1 (left) .. 1 (right).
class DriverInput {
public:
    static float throttle;
    static float brake;
    static float handbrake;
    static float steer;

    static void clear();
};

} // namespace platform
