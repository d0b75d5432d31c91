#pragma once

#include "engine/core/Engine.h"

#include <string_view>

// The driving control scheme: 0 touch buttons, 1 tilt, 2 steering wheel.
inline constexpr std::string_view kControlKey = "control";

// The control-scheme selector: marks the chosen scheme and stores it for the next race.
class controltouch : public engine::Component {
public:
    struct Statics {
        engine::Ref<controltouch> instance;
    };
    static engine::ProcessStatics<Statics> statics;

    engine::Ref<engine::GameObject> steer;
    engine::Ref<engine::GameObject> tilt;
    engine::Ref<engine::GameObject> touch;

    void Awake() override;

    void steering();
    void tillt();
    void touchs();

    static const engine::Operations<controltouch> operations;

private:
    void choose(const engine::Ref<engine::GameObject>& mark, int scheme);
};
