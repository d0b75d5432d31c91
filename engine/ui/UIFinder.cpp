/*
 * Resolves a path in two steps: the first name through GameObject::Find, the rest below that
 * object through its transform.
 */
#include "engine/ui/UIFinder.h"

#include "engine/core/Transform.h"

namespace engine {

GameObject* UIFinder::FindObject(std::string_view path) {
    const std::size_t slash = path.find('/');
    // Without a slash, npos makes substr take the whole path.
    GameObject* head = GameObject::Find(path.substr(0, slash));
    if (head == nullptr || slash == std::string_view::npos) {
        return head;
    }
    Transform* found = head->transform().Find(path.substr(slash + 1));
    return found != nullptr ? &found->gameObject() : nullptr;
}

} // namespace engine
