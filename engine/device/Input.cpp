/*
 * Answers touch, key and acceleration queries from the current process's InputState, which the
 * inject functions feed. The multi-touch setting is applied when touches are read, so injected
 * fingers are passed on whatever its value.
 */
#include "engine/device/Input.h"

#include "engine/core/Process.h"
#include "engine/log/Debug.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {
InputState& state() {
    return Process::current().input();
}
} // namespace

int Input::touchCount() {
    const int count = state().touch_count();
    // With multi-touch off, three fingers down count as 1 and none still count as 0.
    return Process::current().device().multi_touch ? count : std::min(count, 1);
}

Touch Input::GetTouch(int index) {
    // Checked against the filtered count, so index 1 is refused while multi-touch is off, even
    // with a second finger down.
    if (index < 0 || index >= touchCount()) {
        Debug::LogError("No touch at index " + std::to_string(index));
        return {};
    }
    return state().touch(index);
}

bool Input::GetKey(KeyCode key) {
    return state().held(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return state().pressed(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return state().released(key);
}
Vector3 Input::acceleration() {
    return state().acceleration();
}

void Input::inject_touch_down(int finger, Vector2 position) {
    state().touch_down(finger, position);
}
void Input::inject_touch_move(int finger, Vector2 position) {
    state().touch_move(finger, position);
}
void Input::inject_touch_up(int finger) {
    state().touch_up(finger);
}
void Input::inject_touch_cancel(int finger) {
    state().touch_cancel(finger);
}
void Input::inject_key(KeyCode key, bool down) {
    state().key(key, down);
}
void Input::set_acceleration(Vector3 acceleration) {
    state().set_acceleration(acceleration);
}

} // namespace engine
