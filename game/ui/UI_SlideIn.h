#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

// A panel that slides in from one screen away each time it is enabled, closing a fixed share of the distance
// each frame (`smooth` 0 never moves, 1 lands in the first frame).
class UI_SlideIn : public engine::Component {
public:
    enum class SlideType { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

    SlideType slideType = SlideType::FromBottom;
    float smooth = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void OpenWindow();
    void CloseWindow();

    static const engine::Operations<UI_SlideIn> operations;

private:
    bool moves_y() const { return slideType == SlideType::FromBottom || slideType == SlideType::FromTop; }

    engine::Ref<engine::RectTransform> rectObject;
    engine::Vector2 anchoredPosition; // the rest position
    engine::Vector2 startingPosition; // the current one
};
