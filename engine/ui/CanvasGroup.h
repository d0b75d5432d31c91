#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades and gates every widget below its object. A disabled group has no effect.
class CanvasGroup : public Component {
public:
    bool interactable = true;
    bool blocksRaycasts = true;

    float alpha() const { return alpha_; }
    void set_alpha(float alpha); // clamped to 0..1

private:
    float alpha_ = 1.0f;
};

} // namespace engine
