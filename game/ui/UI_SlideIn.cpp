/*
 * Slides a panel by easing a stored position toward a target and writing it to the rectangle each
 * frame. `Awake` must run first: it reads the laid-out position into both, and `OnEnable` then
 * moves the current one a screen away along the slide axis for `Update` to bring back.
 */
#include "game/ui/UI_SlideIn.h"

const engine::Operations<UI_SlideIn> UI_SlideIn::operations{
    {"OpenWindow", &UI_SlideIn::OpenWindow},
    {"CloseWindow", &UI_SlideIn::CloseWindow},
};

void UI_SlideIn::Awake() {
    rectObject = GetComponent<engine::RectTransform>();
    if (!rectObject) {
        engine::Debug::LogError("UI_SlideIn: no rectangle transform on \"" + name() + "\"");
        return;
    }
    anchoredPosition = startingPosition = rectObject->anchoredPosition;
}

void UI_SlideIn::OnEnable() {
    OpenWindow();
}

void UI_SlideIn::OpenWindow() {
    const auto width = static_cast<float>(engine::Device::screenWidth());
    const auto height = static_cast<float>(engine::Device::screenHeight());
    switch (slideType) {
    case SlideType::FromBottom:
        startingPosition.y -= height;
        break;
    case SlideType::FromTop:
        startingPosition.y += height;
        break;
    case SlideType::FromLeft:
        startingPosition.x -= width;
        break;
    case SlideType::FromRight:
        startingPosition.x += width;
        break;
    }
    // `Awake` leaves the reference empty when the object has no rectangle, so every write to it is
    // guarded.
    if (rectObject) {
        rectObject->anchoredPosition = startingPosition;
    }
}

void UI_SlideIn::Update() {
    const float s = engine::Mathf::Clamp01(smooth);
    // An S-curve over the clamped share: 0.5 stays 0.5, but 0.1 becomes 0.03 - 0.002 = 0.028. The
    // share is taken per frame, so the frame rate sets how long the slide lasts.
    const float k = 3.0f * s * s - 2.0f * s * s * s;
    if (moves_y()) {
        startingPosition.y = anchoredPosition.y * k + startingPosition.y * (1.0f - k);
    } else {
        startingPosition.x = anchoredPosition.x * k + startingPosition.x * (1.0f - k);
    }
    if (rectObject) {
        rectObject->anchoredPosition = startingPosition;
    }
}

void UI_SlideIn::CloseWindow() {
    anchoredPosition.y = 1.25f * static_cast<float>(engine::Device::screenHeight());
}
