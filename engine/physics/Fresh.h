#pragma once

namespace engine::detail {

// Physics-world state inside a component: a copy (Instantiate) starts afresh, without it.
template <class T>
struct Fresh {
    T value{};

    Fresh() = default;
    Fresh(const Fresh&) {}
    Fresh& operator=(const Fresh&) { return *this; }
};

} // namespace engine::detail
