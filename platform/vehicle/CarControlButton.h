#pragma once

#include "engine/core/Component.h"
#include "engine/core/OperationTable.h"

namespace platform {

// A held on-screen driving button: pressed while a finger lies on its rect transform, or between Press and
// Release (a bot or a pointer that is not a touch).
class CarControlButton : public engine::Component {
public:
    bool pressed() const { return held_ || touched(); }
    void Press() { held_ = true; }
    void Release() { held_ = false; }

    void OnDisable() override;

    static const engine::Operations<CarControlButton> operations;

private:
    bool touched() const;

    bool held_ = false;
};

} // namespace platform
