#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A UI rectangle placed against its parent's rectangle: anchors (fractions of the parent), the pivot
// (a fraction of itself), the pivot's offset from the anchors and the size beyond the anchors' span.
// The object's Transform stays; this is the UI layout beside it.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    // Lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    // Each moves one corner and keeps the other.
    void set_offsetMin(Vector2 offset);
    void set_offsetMax(Vector2 offset);
};

} // namespace engine
