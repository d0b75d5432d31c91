#include "engine/render/ui/UiLayout.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

namespace {

struct Walk {
    std::vector<UiLayout::Item>& items;
    float screen_height;
};

// For a parent of 800x600 at the origin, anchors (0, 0) to (1, 0.5) and zero offsets give bottom
// 600 and top 300, so the result is {0, 300, 800, 300}. Edges that cross give a size of zero, not
// a negative one.
UiLayout::Rect anchored(const RectTransform& r, const UiLayout::Rect& parent) {
    // anchors and offsets count up from the parent's lower-left corner; rectangles count down from the top
    const float left = parent.x + parent.width * r.anchorMin.x + r.offsetMin().x;
    const float right = parent.x + parent.width * r.anchorMax.x + r.offsetMax().x;
    const float bottom = parent.y + parent.height * (1 - r.anchorMin.y) - r.offsetMin().y;
    const float top = parent.y + parent.height * (1 - r.anchorMax.y) - r.offsetMax().y;
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// A widget's scale shrinks or grows its rectangle about its centre, as a pulse or a punch does.
UiLayout::Rect scaled(const UiLayout::Rect& r, const Transform& t) {
    const Vector3 s = t.localScale();
    const float width = r.width * std::max(0.0f, s.x);
    const float height = r.height * std::max(0.0f, s.y);
    return {r.x + (r.width - width) * 0.5f, r.y + (r.height - height) * 0.5f, width, height};
}

std::vector<const GameObject*> active_children(const GameObject& object) {
    std::vector<const GameObject*> out;
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const GameObject& child = t.GetChild(i)->gameObject();
        if (child.activeSelf()) {
            out.push_back(&child);
        }
    }
    return out;
}

// A widget without a RectTransform takes a row; a plain container of other objects fills its parent.
bool gets_row(const GameObject& object) {
    // childCount includes inactive children, so a container whose children are all switched off
    // still fills its parent and takes no row.
    return object.GetComponent<RectTransform>() == nullptr &&
           (object.transform().childCount() == 0 || object.GetComponent<Text>() != nullptr ||
            object.GetComponent<Button>() != nullptr);
}

// A cell of the grid that widgets without a RectTransform share, drawn a little inside it so neighbours
// read as separate controls; one column keeps its controls narrower, like a phone's menu.
UiLayout::Rect cell(const UiLayout::Rect& area, int columns, int index, int rows, float row) {
    const float column_width = area.width / static_cast<float>(columns);
    const float top = area.y + (area.height - row * static_cast<float>(rows)) * 0.5f;
    const int grid_row = index / columns;
    const UiLayout::Rect whole{area.x + column_width * static_cast<float>(index % columns),
                               top + row * static_cast<float>(grid_row), column_width, row};
    const float dx = whole.width * (columns == 1 ? 0.3f : 0.06f);
    const float dy = whole.height * 0.1f;
    return {whole.x + dx, whole.y + dy, whole.width - 2 * dx, whole.height - 2 * dy};
}

void place(Walk& walk, const GameObject& object, const UiLayout::Rect& rect, float alpha) {
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->enabled()) {
        alpha *= group->alpha();
    }
    walk.items.push_back({&object, rect, alpha});
    const std::vector<const GameObject*> children = active_children(object);
    const int unplaced = static_cast<int>(std::count_if(
        children.begin(), children.end(), [](const GameObject* child) { return gets_row(*child); }));
    const int columns = std::max(1, (unplaced + UiLayout::max_rows - 1) / UiLayout::max_rows);
    const int rows = (unplaced + columns - 1) / columns;
    const float row = rows == 0 ? 0
                                : std::min(rect.height / static_cast<float>(rows),
                                           walk.screen_height * UiLayout::row_fraction);
    int next = 0;
    for (const GameObject* child : children) {
        if (const RectTransform* r = child->GetComponent<RectTransform>()) {
            place(walk, *child, scaled(anchored(*r, rect), child->transform()), alpha);
        } else if (!gets_row(*child)) {
            place(walk, *child, rect, alpha); // a panel: it fills its parent
        } else {
            place(walk, *child, cell(rect, columns, next++, rows, row), alpha);
        }
    }
}

bool collect_root(GameObject& object, void* context) {
    // Only parentless objects are kept, since place reaches the others through their parents and
    // would otherwise list them twice.
    if (object.transform().parent() == nullptr) {
        static_cast<std::vector<const GameObject*>*>(context)->push_back(&object);
    }
    return false;
}

} // namespace

std::vector<UiLayout::Item> UiLayout::compute(int width, int height) {
    std::vector<const GameObject*> roots;
    detail::visit_active_objects(collect_root, &roots);
    std::vector<Item> items;
    Walk walk{items, static_cast<float>(height)};
    const Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
    for (const GameObject* root : roots) {
        place(walk, *root, screen, 1.0f);
    }
    return items;
}

} // namespace engine
