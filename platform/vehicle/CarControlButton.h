#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/OperationTable.h"
#include "engine/device/Touch.h"

#include <vector>

namespace platform {

// A held on-screen driving button: pressed while a finger lies on its rect transform, while one of its keys
// is held (a desktop's keyboard as further fingers), or between Press and Release (a bot or a pointer that
// is not a touch). Its image looks pressed while it is.
class CarControlButton : public engine::Component {
public:
    std::vector<engine::KeyCode> keys;

    bool pressed() const { return held_ || key_held() || touched(); }
    void Press() { held_ = true; }
    void Release() { held_ = false; }

    void Update() override;
    void OnDisable() override;

    // A released image's colour as it looks pressed: darker and more solid.
    static engine::Color pressed_look(engine::Color released);

    static const engine::Operations<CarControlButton> operations;

private:
    bool touched() const;
    bool key_held() const;
    void show_pressed(bool pressed);

    bool held_ = false;
    bool shown_pressed_ = false;
    engine::Color released_color_;
};

} // namespace platform
