#pragma once

#include "engine/core/Engine.h"

namespace engine {
class Button;
}

// A level opened by a video cannot be skipped by another.
class Skipbuttonhide : public engine::Component {
public:
    engine::Ref<engine::Button> skipbutton;

    void OnEnable() override;
};
