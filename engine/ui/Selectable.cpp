/*
 * Decides whether a widget may be used by joining its own flag with the canvas groups on its
 * object and on each parent up to the root.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::groups_allow(bool need_raycast) const {
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!group->enabled()) {
                continue;
            }
            // blocksRaycasts counts only for CanBeUsed; IsInteractable passes false and looks at
            // the interactable flags alone.
            if (!group->interactable || (need_raycast && !group->blocksRaycasts)) {
                return false;
            }
        }
    }
    return true;
}

bool Selectable::IsInteractable() const {
    return interactable && groups_allow(false);
}

bool Selectable::CanBeUsed() const {
    return enabled() && gameObject().activeInHierarchy() && interactable && groups_allow(true);
}

} // namespace engine
