/*
 * Moves a row of panels by changing its anchored x. Every choice of a panel ends in show(), which
 * sets current_ and recolours the panels; Update() then eases the row towards that panel's rest
 * position, -index * panelWidth. Awake() places the row there at once.
 */
#include "platform/carousel/ScrollSnap.h"

#include <cmath>
#include <string>

namespace platform::carousel {

const engine::Operations<ScrollSnap> ScrollSnap::operations{
    {"NextPanel", &ScrollSnap::NextPanel},
    {"PreviousPanel", &ScrollSnap::PreviousPanel},
    {"GoToPanel", &ScrollSnap::GoToPanel},
};

void ScrollSnap::Awake() {
    const int count = static_cast<int>(panels.size());
    // An empty list takes index 0, since 0 to -1 is no range to clamp to.
    show(count > 0 ? engine::Mathf::Clamp(startingPanel, 0, count - 1) : 0);
    if (content) {
        content->anchoredPosition.x = rest_x(current_);
    }
}

void ScrollSnap::Update() {
    if (!content) {
        return;
    }
    float& x = content->anchoredPosition.x;
    const float target = rest_x(current_);
    // The cap at 1 makes a long frame land on the target instead of overshooting. With snapSpeed
    // 12 and a frame of 0.02 s the share is 0.24, so a distance of 300 shrinks to 228.
    const float share = engine::Mathf::Clamp01(snapSpeed * engine::Time::unscaledDeltaTime());
    x += (target - x) * share;
    // Easing alone only shrinks the distance, so the last half unit is closed in one step.
    // Settled() compares for exact equality and depends on this.
    if (std::fabs(target - x) < 0.5f) {
        x = target;
    }
}

void ScrollSnap::NextPanel() {
    const int count = static_cast<int>(panels.size());
    if (count == 0) {
        return;
    }
    if (current_ + 1 < count) {
        show(current_ + 1);
    } else if (loop) {
        show(0);
    }
}

void ScrollSnap::PreviousPanel() {
    const int count = static_cast<int>(panels.size());
    if (count == 0) {
        return;
    }
    if (current_ > 0) {
        show(current_ - 1);
    } else if (loop) {
        show(count - 1);
    }
}

void ScrollSnap::GoToPanel(int index) {
    if (index < 0 || index >= static_cast<int>(panels.size())) {
        engine::Debug::LogError("ScrollSnap: no panel " + std::to_string(index));
        return;
    }
    show(index);
}

void ScrollSnap::Drag(float pixels) {
    if (content) {
        content->anchoredPosition.x += pixels;
    }
}

void ScrollSnap::Snap() {
    const int count = static_cast<int>(panels.size());
    if (!content || count == 0 || panelWidth <= 0.0f) {
        return;
    }
    // The row moves left as the index grows, hence the minus sign: at x = -460 with a width of
    // 300, 1.53 rounds to panel 2. The clamp below handles a drag past either end.
    const int nearest = engine::Mathf::RoundToInt(-content->anchoredPosition.x / panelWidth);
    show(engine::Mathf::Clamp(nearest, 0, count - 1));
}

bool ScrollSnap::Settled() const {
    return !content || content->anchoredPosition.x == rest_x(current_);
}

void ScrollSnap::show(int index) {
    current_ = index;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        engine::Image* image = panels[i] ? panels[i]->GetComponent<engine::Image>() : nullptr;
        if (image != nullptr) {
            image->color = static_cast<int>(i) == current_ ? inViewColor : outOfViewColor;
        }
    }
}

} // namespace platform::carousel
