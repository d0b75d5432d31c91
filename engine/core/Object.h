#pragma once

#include "engine/core/Math.h"

#include <concepts>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;
class GameObject;
class Component;
class Transform;
template <class T>
class Ref;

namespace detail {

// What every Ref to one object shares; the object clears it when it is destroyed.
struct Anchor {
    Object* target = nullptr;
};

// Source anchor -> anchor of its copy, active while Instantiate copies a tree.
struct RemapTable {
    std::unordered_map<const Anchor*, std::shared_ptr<Anchor>> copies;
};

extern thread_local RemapTable* active_remap;

inline std::shared_ptr<Anchor> remap(const std::shared_ptr<Anchor>& anchor) {
    if (active_remap == nullptr || !anchor) {
        return anchor;
    }
    auto it = active_remap->copies.find(anchor.get());
    return it == active_remap->copies.end() ? anchor : it->second;
}

} // namespace detail

// Base of everything a Ref can name: game objects and components.
class Object {
public:
    virtual ~Object();
    // An object's identity is never copied; only what derived classes hold is.
    Object& operator=(const Object&) { return *this; } // NOLINT(bugprone-unhandled-self-assignment)

    // Destroyed at the end of the frame, or once `delay` seconds of game time have passed.
    static void Destroy(Object* target, float delay = 0.0f);
    static void Destroy(Object& target, float delay = 0.0f) { Destroy(&target, delay); }
    template <class T>
    static void Destroy(const Ref<T>& target, float delay = 0.0f) {
        Destroy(target.get(), delay);
    }
    static void DestroyImmediate(Object* target);
    static void DestroyImmediate(Object& target) { DestroyImmediate(&target); }
    static void DontDestroyOnLoad(GameObject& root);

    // Deep copies of an object tree; Refs inside the tree are remapped to the copies.
    static GameObject& Instantiate(const GameObject& original);
    static GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    static GameObject& Instantiate(const GameObject& original, Transform& parent);
    template <class T>
    requires std::derived_from<T, Component> && std::is_copy_constructible_v<T>
    static T& Instantiate(const T& original);
    template <class T>
    requires std::derived_from<T, Component> && std::is_copy_constructible_v<T>
    static T& Instantiate(const T& original, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);

    // First component of type T on an active object, in creation order.
    template <class T>
    static T* FindObjectOfType();
    template <class T>
    static std::vector<T*> FindObjectsOfType();

protected:
    Object();
    Object(const Object& other);

private:
    void detach_refs();

    std::shared_ptr<detail::Anchor> anchor_;

    template <class>
    friend class Ref;
    friend class World;
};

} // namespace engine
