/*
 * Derives a rectangle's corner offsets from its position, size and pivot, and moves one corner by
 * changing size and position together.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Vector2 scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

} // namespace

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition - scale(sizeDelta, pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + scale(sizeDelta, Vector2::one() - pivot);
}

void RectTransform::set_offsetMin(Vector2 offset) {
    Vector2 change = offset - offsetMin();
    sizeDelta -= change;
    // With pivot 0.5 and size 100, a change of 10 gives size 90 and moves the position by 5, so
    // offsetMax stays at 50.
    anchoredPosition += scale(change, Vector2::one() - pivot);
}

void RectTransform::set_offsetMax(Vector2 offset) {
    Vector2 change = offset - offsetMax();
    sizeDelta += change;
    anchoredPosition += scale(change, pivot);
}

} // namespace engine
