#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace platform::carousel {

// A horizontal row of panels that shows one at a time: moves by one (wrapping round when `loop` is set),
// snaps to the nearest panel after a drag, and eases the row to the panel in view on real time. The panel
// in view wears `inViewColor` on its image, the others `outOfViewColor`, so a screen can tell which it is.
class ScrollSnap : public engine::Component {
public:
    engine::Ref<engine::RectTransform> content; // the row that holds the panels
    std::vector<engine::Ref<engine::GameObject>> panels;
    float panelWidth = 300.0f;
    float snapSpeed = 12.0f; // share of the remaining distance closed per second, roughly
    bool loop = true;
    int startingPanel = 0;
    engine::Color inViewColor = engine::Color::white();
    engine::Color outOfViewColor = engine::Color::black();

    void Awake() override;
    void Update() override;

    int CurrentPanel() const { return current_; }
    void NextPanel();
    void PreviousPanel();
    // Out of range: refused with a line.
    void GoToPanel(int index);
    // A drag moves the row freely; the release snaps to the nearest panel.
    void Drag(float pixels);
    void Snap();
    bool Settled() const;

    static const engine::Operations<ScrollSnap> operations;

private:
    void show(int index);
    float rest_x(int index) const { return -static_cast<float>(index) * panelWidth; }

    int current_ = 0;
};

} // namespace platform::carousel
