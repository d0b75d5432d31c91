#pragma once

#include <vector>

namespace engine {

class GameObject;

// Where each UI object sits on a screen of the given size, in drawing order (parents before children,
// children in their order). Rectangles are pixels from the top-left corner. An object with a RectTransform
// is placed by its anchors in its parent's rectangle, scaled about its centre by its local scale; one without
// is given a cell of a grid of its parent's, rows stacked from the middle and as many columns as keep them to
// `max_rows`, so a panel of plain widgets still reads as a panel. Enabled canvas groups multiply alpha.
class UiLayout {
public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
        bool contains(float px, float py) const {
            return px >= x && py >= y && px < x + width && py < y + height;
        }
    };
    struct Item {
        const GameObject* object;
        Rect rect;
        float alpha;
    };

    static std::vector<Item> compute(int width, int height);

    // The topmost object under a point that holds a component of a widget the player can use.
    template <class T>
    static T* topmost(const std::vector<Item>& items, float x, float y);

    // Rows given to objects without a RectTransform: at most this fraction of the screen's height each.
    static constexpr float row_fraction = 0.12f;
    static constexpr int max_rows = 6;
};

} // namespace engine

#include "engine/core/GameObject.h"

template <class T>
T* engine::UiLayout::topmost(const std::vector<Item>& items, float x, float y) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->rect.contains(x, y)) {
            if (T* found = it->object->GetComponent<T>()) {
                return found;
            }
        }
    }
    return nullptr;
}
