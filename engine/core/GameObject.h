/*
 * Holds the components of one scene node and answers typed queries over them, over its children
 * and over its parents. AddComponent builds a component and passes it to attach, which stores it
 * in components_; the queries then scan that list and skip entries marked destroyed. Tree searches
 * walk the links of the Transform, so hierarchy lives there and not in the object. The templates
 * of Component and Object are defined here too, because they need the complete GameObject.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class World;

// A named node of the scene: a transform plus components.
class GameObject final : public Object {
public:
    // Created in the current scene, active, under `parent` when given. It wakes at once when active, unless
    // a BuildScope (a scene build, Instantiate) holds the wake-up until the tree is complete.
    static GameObject& Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // An object that never wakes, is never found by lookups and serves as Instantiate's original; its
    // copies are ordinary objects.
    static GameObject& CreateTemplate(std::string name);

    // Lookups over active objects, in creation order.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Copying needs a target world, so it goes through the private constructor that takes one.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void set_name(std::string name);
    const std::string& tag() const { return tag_; }
    // Writes the field directly, unlike set_name, which has to go through the world.
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    // The object's own switch. It can be true while activeInHierarchy is false, and tree searches
    // test the latter.
    bool activeSelf() const { return active_self_; }
    bool activeInHierarchy() const { return active_in_hierarchy_; }
    void SetActive(bool active);
    bool isTemplate() const { return template_; }
    bool destroyed() const { return destroyed_; }

    Transform& transform() const { return *transform_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Physics messages, to every component of an active object whose class overrides the hook.
    void SendTriggerEnter(Collider& other);
    void SendTriggerExit(Collider& other);
    void SendCollisionEnter(Collision& collision);

private:
    // Private so that objects are made by World, the one friend, which also owns them.
    GameObject(World& world, std::string name);
    GameObject(World& world, const GameObject& original);
    void attach(std::unique_ptr<Component> component, const ComponentType& type);
    template <class T>
    T* first_in_children(bool include_inactive) const;
    template <class T>
    void collect_in_children(std::vector<T*>& out, bool include_inactive) const;

    World* world_; // the owner, which outlives its objects
    std::string name_;
    std::uint64_t serial_ = 0; // creation order, kept by the world's name index
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    // This and the three flags below are not carried over by the copying constructor, so a copy
    // starts with each of them false.
    bool active_in_hierarchy_ = false;
    bool template_ = false;
    bool survives_ = false;
    bool destroyed_ = false;
    // Kept in the order added, with the Transform first. Each component has its own allocation, so
    // pointers to components survive growth of the vector.
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr; // components_[0]

    friend class World;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::derived_from<T, Component>, "AddComponent needs a Component class");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
    // T's constructor runs before attach, so it cannot yet rely on its game object; that link is
    // made on the next step.
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    attach(std::move(owned), component_type_of<T>());
    return component;
}

// Returns the first live match in the order added, or null. The dynamic_cast lets T be a base
// class, so asking for a base finds derived components.
template <class T>
T* GameObject::GetComponent() const {
    // The Transform is known without a search, so this case avoids the scan and the casts.
    if constexpr (std::is_same_v<T, Transform>) {
        return transform_;
    } else {
        for (const auto& c : components_) {
            if (!c->destroyed_) {
                if (T* found = dynamic_cast<T*>(c.get())) {
                    return found;
                }
            }
        }
        return nullptr;
    }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (!c->destroyed_) {
            if (T* found = dynamic_cast<T*>(c.get())) {
                out.push_back(found);
            }
        }
    }
    return out;
}

// Depth-first search that tests the object itself before its children and stops at the first
// match.
template <class T>
T* GameObject::first_in_children(bool include_inactive) const {
    // An inactive object ends the search for its whole branch, not just for itself.
    if (!include_inactive && !active_in_hierarchy_) {
        return nullptr;
    }
    if (T* found = GetComponent<T>()) {
        return found;
    }
    for (int i = 0; i < transform_->childCount(); ++i) {
        if (T* found = transform_->GetChild(i)->gameObject().first_in_children<T>(include_inactive)) {
            return found;
        }
    }
    return nullptr;
}

// Same walk as first_in_children, but every match is appended to one list shared by the recursion.
// If A has children B and C, and B has child D, the order is A, B, D, C.
template <class T>
void GameObject::collect_in_children(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) {
        return;
    }
    for (T* found : GetComponents<T>()) {
        out.push_back(found);
    }
    for (int i = 0; i < transform_->childCount(); ++i) {
        transform_->GetChild(i)->gameObject().collect_in_children(out, include_inactive);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool include_inactive) const {
    return first_in_children<T>(include_inactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool include_inactive) const {
    std::vector<T*> out;
    collect_in_children(out, include_inactive);
    return out;
}

// Starts with the object itself and climbs until a parent is null. Active state is not tested, so
// a component on an inactive ancestor can be returned.
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
        if (T* found = t->gameObject().GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return game_object_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return game_object_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool include_inactive) const {
    return game_object_->GetComponentInChildren<T>(include_inactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool include_inactive) const {
    return game_object_->GetComponentsInChildren<T>(include_inactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return game_object_->GetComponentInParent<T>();
}

namespace detail {
// The copy of `original` made by the last Instantiate.
Object* last_copy_of(const Object& original);
// Calls visit on every active object in creation order until it returns true.
void visit_active_objects(bool (*visit)(GameObject&, void*), void* context);
} // namespace detail

// Copies the whole game object, then looks up which component of the copy stands for `original`.
// The lookup refers to the last Instantiate, so no other one may come between these two steps.
template <class T>
requires std::derived_from<T, Component> && std::is_copy_constructible_v<T> T&
Object::Instantiate(const T& original) {
    Instantiate(original.gameObject());
    return static_cast<T&>(*detail::last_copy_of(original));
}

template <class T>
requires std::derived_from<T, Component> && std::is_copy_constructible_v<T> T&
Object::Instantiate(const T& original, Vector3 position, Quaternion rotation, Transform* parent) {
    Instantiate(original.gameObject(), position, rotation, parent);
    return static_cast<T&>(*detail::last_copy_of(original));
}

// The lambda captures nothing because visit_active_objects takes a plain function pointer; the
// address of `result` travels through context instead. Returning true on the first match ends the
// visit, and with no match the result stays null.
template <class T>
T* Object::FindObjectOfType() {
    T* result = nullptr;
    detail::visit_active_objects(
        [](GameObject& go, void* context) {
            T* found = go.GetComponent<T>();
            *static_cast<T**>(context) = found;
            return found != nullptr;
        },
        &result);
    return result;
}

// The callback returns false each time so that the visit reaches every active object. One object
// can add several entries.
template <class T>
std::vector<T*> Object::FindObjectsOfType() {
    std::vector<T*> out;
    detail::visit_active_objects(
        [](GameObject& go, void* context) {
            auto& list = *static_cast<std::vector<T*>*>(context);
            for (T* found : go.GetComponents<T>()) {
                list.push_back(found);
            }
            return false;
        },
        &out);
    return out;
}

} // namespace engine
