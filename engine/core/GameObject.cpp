/*
 * Gives scene objects their transform when they are built and hands work that concerns the whole
 * scene to the World. Static functions reach that world through Process::current(), while member
 * functions use the world_ pointer stored at construction. Both constructors leave a Transform as
 * the sole component; others come in through attach, which reports them to the world.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Process.h"

namespace engine {

// The transform is linked by hand instead of through attach, so the world's component_added is not
// called for it.
GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->game_object_ = this;
    transform->type_ = &component_type_of<Transform>();
    transform->started_ = true; // it has no Start
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

// Copies the object's own settings and its transform but no other component, and leaves out state
// such as template_ and destroyed_.
GameObject::GameObject(World& world, const GameObject& original)
    : Object(original), world_(&world), name_(original.name_), tag_(original.tag_), layer_(original.layer_),
      active_self_(original.active_self_) {
    auto transform = std::make_unique<Transform>(*original.transform_);
    transform->game_object_ = this;
    transform->type_ = &component_type_of<Transform>();
    transform->started_ = true; // it has no Start
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

// Goes through the world because its name index would otherwise keep the old name.
void GameObject::set_name(std::string name) {
    world_->rename(*this, std::move(name));
}

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    return Process::current().world().create(std::move(name), parent, false);
}

GameObject& GameObject::CreateTemplate(std::string name) {
    return Process::current().world().create(std::move(name), nullptr, true);
}

GameObject* GameObject::Find(std::string_view name) {
    return Process::current().world().find(name);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return Process::current().world().find_with_tag(tag);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return Process::current().world().find_all_with_tag(tag);
}

void GameObject::SetActive(bool active) {
    world_->set_active(*this, active);
}

// The reference is taken before the move and stays valid because the component itself lives on the
// heap. Owner and type are set first, so component_added receives a fully linked component.
void GameObject::attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& added = *component;
    added.game_object_ = this;
    added.type_ = &type;
    components_.push_back(std::move(component));
    world_->component_added(added);
}

void GameObject::SendTriggerEnter(Collider& other) {
    world_->send_message(*this, Hook::TriggerEnter, &other);
}

void GameObject::SendTriggerExit(Collider& other) {
    world_->send_message(*this, Hook::TriggerExit, &other);
}

void GameObject::SendCollisionEnter(Collision& collision) {
    world_->send_message(*this, Hook::CollisionEnter, &collision);
}

} // namespace engine
