/*
 * Describes a component class to the engine: its readable name, the hooks it overrides, its
 * operation table and a way to copy it. component_type_of gathers these through the detail helpers
 * into one static per class, so components of a class can share a pointer to it. Overrides are
 * found from the types of member pointers, which needs no instance and no call.
 */
#pragma once

#include "engine/core/OperationTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Component;
class Collider;
class Collision;

// Per-frame and message hooks, each kept in its own list of the components whose class overrides it.
enum class Hook : std::uint8_t {
    // The values serve as bit positions in ComponentType::hooks, counted from 0.
    FixedUpdate,
    Update,
    LateUpdate,
    ApplicationPause,
    ApplicationFocus,
    TriggerEnter,
    TriggerExit,
    CollisionEnter,
};
// Must follow the number of enumerators above, and cannot pass 32 while the mask is a 32-bit
// integer.
inline constexpr std::size_t hook_count = 8;

// What the engine knows of a component class, built once per class at its first AddComponent.
struct ComponentType {
    std::string name;
    // One bit per Hook: a class that overrides only Update, whose value is 1, has the mask 2.
    std::uint32_t hooks = 0;
    const OperationTable* operations = nullptr;
    // Null for a class that cannot be copied, so test it before calling.
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;

    bool overrides(Hook hook) const { return (hooks >> static_cast<unsigned>(hook)) & 1u; }
};

namespace detail {

// &T::Update names Component::Update unless T (or a base between) overrides it.
template <class T>
std::uint32_t overridden_hooks() {
    std::uint32_t mask = 0;
    auto mark = [&mask](bool overridden, Hook hook) {
        if (overridden) {
            mask |= 1u << static_cast<unsigned>(hook);
        }
    };
    mark(!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>, Hook::FixedUpdate);
    mark(!std::is_same_v<decltype(&T::Update), void (Component::*)()>, Hook::Update);
    mark(!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>, Hook::LateUpdate);
    mark(!std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>,
         Hook::ApplicationPause);
    mark(!std::is_same_v<decltype(&T::OnApplicationFocus), void (Component::*)(bool)>,
         Hook::ApplicationFocus);
    mark(!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>, Hook::TriggerEnter);
    mark(!std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>, Hook::TriggerExit);
    mark(!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(Collision&)>,
         Hook::CollisionEnter);
    return mask;
}

template <class T>
const OperationTable* operations_of() {
    // A class without a member called `operations` gets null, which a lookup by name treats as
    // having no operations; one inherited from a base is found too.
    if constexpr (requires { T::operations; }) {
        static_assert(std::is_base_of_v<OperationTable, std::remove_cvref_t<decltype(T::operations)>>,
                      "`operations` must be an engine::Operations<T>");
        return &T::operations;
    } else {
        return nullptr;
    }
}

template <class T>
std::unique_ptr<Component> clone_of(const Component& source) {
    // The cast is unchecked: the source must really be a T, and an object of a class derived from
    // T would lose its derived part.
    return std::make_unique<T>(static_cast<const T&>(source));
}

// Instantiate leaves out components whose class cannot be copied.
template <class T>
constexpr auto clone_fn() {
    using Clone = std::unique_ptr<Component> (*)(const Component&);
    // `if constexpr` keeps clone_of from being instantiated for a class without a copy
    // constructor, which would not compile.
    if constexpr (std::is_copy_constructible_v<T>) {
        return Clone{&clone_of<T>};
    } else {
        return Clone{nullptr};
    }
}

} // namespace detail

template <class T>
const ComponentType& component_type_of() {
    // Built on the first call and kept until the program ends. The values must stay in the order
    // of the struct's fields.
    static const ComponentType type{detail::demangled_name(typeid(T).name()), detail::overridden_hooks<T>(),
                                    detail::operations_of<T>(), detail::clone_fn<T>()};
    return type;
}

} // namespace engine
