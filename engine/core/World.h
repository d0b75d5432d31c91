#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Clock;
class Scheduler;

// Every object of a process, their lifecycle and the per-hook lists the frame loop walks.
class World {
public:
    World(Clock& clock, Scheduler& scheduler);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject& create(std::string name, GameObject* parent, bool as_template);
    void component_added(Component& component);
    void set_active(GameObject& object, bool active);
    void set_enabled(Component& component, bool enabled);
    void set_parent(Transform& child, Transform* parent, bool world_position_stays);
    void destroy(Object* target, float delay);
    void destroy_immediate(Object* target);
    void dont_destroy_on_load(GameObject& root);
    void rename(GameObject& object, std::string name);
    // `position` and `rotation` are world values when given; otherwise the original's world values (no
    // parent) or its local values (under `parent`).
    GameObject& instantiate(const GameObject& original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation);
    Object* last_copy_of(const Object& original) const;

    GameObject* find(std::string_view name) const;
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    void visit_active(bool (*visit)(GameObject&, void*), void* context) const;
    // Every live object, active or not, in creation order, until visit returns true.
    void visit_all(bool (*visit)(GameObject&, void*), void* context) const;

    void begin_build();
    void end_build();

    // Frame steps (docs/ENGINE.md).
    void run_starts();
    void run(Hook hook);
    void send_application_event(Hook hook, bool value);
    void send_message(GameObject& object, Hook hook, void* argument);
    void flush_destroys();
    void unload_scene();
    void teardown();

private:
    struct PendingDestroy {
        Ref<Object> target;
        double due;
    };
    // Scratch lists for walks that callbacks may re-enter; a deque keeps outer lists in place.
    class Scratch {
    public:
        explicit Scratch(World& world);
        ~Scratch();
        std::vector<Ref<GameObject>>& list;

    private:
        World& world_;
    };

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    GameObject& add_object(std::unique_ptr<GameObject> object);
    void unindex(const GameObject& swept);
    void visit_objects(bool active_only, bool (*visit)(GameObject&, void*), void* context) const;
    void wake(Component& component);
    void sync(Component& component);
    void register_hooks(Component& component);
    void refresh(GameObject& root);
    bool computed_active(const GameObject& object) const;
    void link(Transform& child, Transform& parent);
    void unlink(Transform& child);
    void collect_subtree(GameObject& root, std::vector<Ref<GameObject>>& out) const;
    void destroy_object(GameObject& root);
    void destroy_component(Component& component);
    void sweep();

    Clock& clock_;
    Scheduler& scheduler_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    struct Named {
        std::vector<GameObject*> objects; // in creation order
        std::uint64_t swept = 0;          // the sweep that last dropped its destroyed objects
    };
    // Live objects by name: a lookup by name walks only the objects that bear it.
    std::unordered_map<std::string, Named, NameHash, std::equal_to<>> by_name_;
    std::uint64_t sweeps_ = 0;
    std::uint64_t next_serial_ = 0;
    std::array<std::vector<Ref<Component>>, hook_count> hook_lists_;
    std::vector<Ref<Component>> starts_;
    std::vector<Ref<Component>> starts_running_;
    std::vector<Ref<Component>> deferred_wakes_;
    std::vector<PendingDestroy> pending_destroys_;
    std::vector<Ref<GameObject>> owners_of_dead_components_;
    std::vector<std::unique_ptr<GameObject>> object_graveyard_;
    std::vector<std::unique_ptr<Component>> component_graveyard_;
    std::deque<std::vector<Ref<GameObject>>> scratch_;
    std::size_t scratch_depth_ = 0;
    int build_depth_ = 0;
    bool sweep_needed_ = false;
    detail::RemapTable last_copies_;
};

} // namespace engine
