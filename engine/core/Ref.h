#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

namespace detail {
[[noreturn]] void empty_ref_dereferenced();
}

// Weak handle to a game object or component: reads empty once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* target) : anchor_(target ? static_cast<const Object*>(target)->anchor_ : nullptr) {}
    Ref(T& target) : anchor_(static_cast<const Object&>(target).anchor_) {}
    Ref(const Ref& other) : anchor_(detail::remap(other.anchor_)) {}
    Ref(Ref&& other) noexcept = default;
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : anchor_(detail::remap(other.anchor_)) {}

    // Safe on itself: the anchor is shared, and remapping reads it before the store.
    Ref& operator=(const Ref& other) { // NOLINT(bugprone-unhandled-self-assignment)
        anchor_ = detail::remap(other.anchor_);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept = default;

    T* get() const noexcept {
        return anchor_ && anchor_->target ? static_cast<T*>(anchor_->target) : nullptr;
    }
    explicit operator bool() const noexcept { return get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = get();
        if (target == nullptr) {
            detail::empty_ref_dereferenced();
        }
        return *target;
    }
    void reset() noexcept { anchor_.reset(); }

    // The same target seen as U, or empty when it is not a U.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.get() == b; }

private:
    std::shared_ptr<detail::Anchor> anchor_;

    template <class>
    friend class Ref;
};

} // namespace engine
