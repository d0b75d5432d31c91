/*
 * Gives each engine object an anchor that its Refs share, and forwards the static lifetime calls
 * to the current Process's world. Construction points the anchor at the object and destruction
 * clears it, which is how a Ref turns empty. While a tree is copied, active_remap steers a new
 * object to an anchor made beforehand. The forwarding calls abort when no Process exists.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/Process.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

thread_local detail::RemapTable* detail::active_remap = nullptr;

void detail::empty_ref_dereferenced() {
    std::fputs("engine: an empty Ref was dereferenced\n", stderr);
    std::abort();
}

Object::Object() : anchor_(std::make_shared<detail::Anchor>()) {
    anchor_->target = this;
}

Object::Object(const Object& other) {
    if (detail::active_remap != nullptr) {
        // An entry means the copy's anchor already exists and Refs copied earlier may hold it;
        // adopting it makes them reach this object.
        auto it = detail::active_remap->copies.find(other.anchor_.get());
        if (it != detail::active_remap->copies.end()) {
            anchor_ = it->second;
        }
    }
    if (!anchor_) {
        anchor_ = std::make_shared<detail::Anchor>();
    }
    anchor_->target = this;
}

Object::~Object() {
    detach_refs();
}

void Object::detach_refs() {
    // Another copy of the same source may have adopted this anchor since and become its target;
    // destroying this object must not empty those Refs.
    if (anchor_ && anchor_->target == this) {
        anchor_->target = nullptr;
    }
}

void Object::Destroy(Object* target, float delay) {
    Process::current().world().destroy(target, delay);
}

void Object::DestroyImmediate(Object* target) {
    Process::current().world().destroy_immediate(target);
}

void Object::DontDestroyOnLoad(GameObject& root) {
    Process::current().world().dont_destroy_on_load(root);
}

GameObject& Object::Instantiate(const GameObject& original) {
    return Process::current().world().instantiate(original, nullptr, nullptr, nullptr);
}

GameObject& Object::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    return Process::current().world().instantiate(original, parent, &position, &rotation);
}

GameObject& Object::Instantiate(const GameObject& original, Transform& parent) {
    return Process::current().world().instantiate(original, &parent, nullptr, nullptr);
}

Object* detail::last_copy_of(const Object& original) {
    return Process::current().world().last_copy_of(original);
}

void detail::visit_active_objects(bool (*visit)(GameObject&, void*), void* context) {
    Process::current().world().visit_active(visit, context);
}

} // namespace engine
