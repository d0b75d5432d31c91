#pragma once

#include "engine/device/Touch.h"

#include <array>
#include <vector>

namespace engine {

// Touches, keys and acceleration of one process. Injections queue up and take effect at the next frame's
// head, where phases advance. Main thread only.
class InputState {
public:
    void touch_down(int finger, Vector2 position);
    void touch_move(int finger, Vector2 position);
    void touch_up(int finger);
    void touch_cancel(int finger);
    void key(KeyCode key, bool down);
    void set_acceleration(Vector3 acceleration) { acceleration_ = acceleration; }

    void begin_frame(double now);

    int touch_count() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_[static_cast<std::size_t>(index)].touch; }
    bool held(KeyCode key) const { return held_[index(key)]; }
    bool pressed(KeyCode key) const { return pressed_[index(key)]; }
    bool released(KeyCode key) const { return released_[index(key)]; }
    Vector3 acceleration() const { return acceleration_; }

private:
    enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp };
    struct Event {
        Kind kind;
        int finger;
        Vector2 position;
        KeyCode key;
    };
    struct Tracked {
        Touch touch;
        double last_change;
        bool began;   // this frame
        bool changed; // this frame
    };
    static std::size_t index(KeyCode key) { return static_cast<std::size_t>(key); }
    static bool is_touch(Kind kind) { return kind != Kind::KeyDown && kind != Kind::KeyUp; }
    Tracked* find(int finger);
    // Returns false when the event must wait for the next frame.
    bool apply(const Event& event, double now);
    bool move(Tracked& tracked, Vector2 position, double now);
    bool end(int finger, TouchPhase phase, double now);
    bool waits_behind(const Event& event) const;

    std::vector<Event> queue_;
    std::vector<Event> carried_;
    std::vector<Tracked> touches_;
    std::array<bool, key_code_count> held_{};
    std::array<bool, key_code_count> pressed_{};
    std::array<bool, key_code_count> released_{};
    Vector3 acceleration_{0, 0, -1}; // a phone lying flat, face up
};

} // namespace engine
