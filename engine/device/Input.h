#pragma once

#include "engine/device/Touch.h"

namespace engine {

// The current process's input, and the injection API of tests, the bot and a window.
class Input {
public:
    // With multi-touch off only the first touch is reported.
    static int touchCount();
    // An index outside 0..touchCount-1 logs an error and gives an empty touch.
    static Touch GetTouch(int index);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static Vector3 acceleration();

    static void inject_touch_down(int finger, Vector2 position);
    static void inject_touch_move(int finger, Vector2 position);
    static void inject_touch_up(int finger);
    static void inject_touch_cancel(int finger);
    static void inject_key(KeyCode key, bool down);
    static void set_acceleration(Vector3 acceleration);
};

} // namespace engine
