#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

// Keeps the diagnostic console's panel inset from its anchors by four values, re-applied every frame so
// edits take effect on the next one.
class ChangingRect_DebugConsole : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    float _left = 0.0f; // UI units
    float _right = 0.0f;
    float _top = 0.0f;
    float _bottom = 0.0f;

    void Update() override;

    static void SetRect(const engine::Ref<engine::RectTransform>& rectangle, float left, float top,
                        float right, float bottom);
};
