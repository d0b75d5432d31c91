/*
 * Runs the life of game objects and their components: creation, activation, copying, destruction
 * and freeing. Waking and enabling pass through wake and sync, which compare stored flags with the
 * wanted state so that a callback is not repeated. Destruction first marks and calls back, then
 * sweep moves the dead out of the lists and frees them. Callbacks may re-enter these methods, so
 * flags are set before the calls they guard, and walks go by index or over lists of Ref.
 */
#include "engine/core/World.h"

#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"
#include "engine/log/Debug.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

constexpr std::size_t index_of(Hook hook) {
    return static_cast<std::size_t>(hook);
}

// Makes Ref copies made while it lives point into the copied tree.
class RemapGuard {
public:
    // Guards must not nest: the destructor sets the pointer to null, not back to an earlier table,
    // so an inner guard's end would switch remapping off for the outer one.
    explicit RemapGuard(detail::RemapTable& table) { detail::active_remap = &table; }
    ~RemapGuard() { detail::active_remap = nullptr; }
    RemapGuard(const RemapGuard&) = delete;
    RemapGuard& operator=(const RemapGuard&) = delete;
};

} // namespace

// Takes the list at the current depth and adds one only when the depth has reached the pool's
// size. While an outer walk holds list 0, a nested one gets list 1, and later walks at that depth
// reuse its storage.
World::Scratch::Scratch(World& world)
    : list(world.scratch_depth_ == world.scratch_.size() ? world.scratch_.emplace_back()
                                                         : world.scratch_[world.scratch_depth_]),
      world_(world) {
    ++world_.scratch_depth_;
    list.clear();
}

// Scratches must end in the reverse order of their creation, as locals do; otherwise the depth
// would hand out a list still in use.
World::Scratch::~Scratch() {
    list.clear();
    --world_.scratch_depth_;
}

World::World(Clock& clock, Scheduler& scheduler) : clock_(clock), scheduler_(scheduler) {}

// Does not call teardown, so objects still held here are freed without OnDisable or OnDestroy from
// this class.
World::~World() = default;

// Serials only rise, so appending keeps both objects_ and the name's list in creation order.
// rename depends on that order for its binary search.
GameObject& World::add_object(std::unique_ptr<GameObject> owned) {
    GameObject& object = *owned;
    object.serial_ = next_serial_++;
    by_name_[object.name_].objects.push_back(&object); // the newest object is the last of its name
    objects_.push_back(std::move(owned));
    return object;
}

// Moves the object from its old name's list to the new one. The old entry is looked up before
// name_ changes, since name_ is the key it is filed under.
void World::rename(GameObject& object, std::string name) {
    if (object.name_ == name) {
        return;
    }
    if (const auto named = by_name_.find(object.name_); named != by_name_.end()) {
        std::erase(named->second.objects, &object);
        if (named->second.objects.empty()) {
            by_name_.erase(named);
        }
    }
    object.name_ = std::move(name);
    if (object.destroyed_) {
        return; // the sweep, which drops it from the index, may already have passed its name
    }
    std::vector<GameObject*>& named = by_name_[object.name_].objects;
    // Finds the first object with a serial not below this one, which keeps creation order: among
    // serials 2, 5 and 9, an object with serial 7 goes in before 9.
    const auto place =
        std::lower_bound(named.begin(), named.end(), object.serial_,
                         [](const GameObject* o, std::uint64_t serial) { return o->serial_ < serial; });
    named.insert(place, &object);
}

// A destroyed parent is ignored and the new object becomes a root. Activity is computed after
// linking because it depends on the parent's flag.
GameObject& World::create(std::string name, GameObject* parent, bool as_template) {
    GameObject& object = add_object(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    object.template_ = as_template;
    if (parent != nullptr && !parent->destroyed_) {
        link(object.transform(), parent->transform());
    }
    object.active_in_hierarchy_ = computed_active(object);
    return object;
}

// A component added to a destroyed object, for instance from an OnDestroy callback, is marked dead
// at once and gets no Awake.
void World::component_added(Component& component) {
    if (component.game_object_->destroyed_) {
        component.destroying_ = component.destroyed_ = true;
        component.detach_refs();
        return;
    }
    wake(component);
}

// Leads to Awake at most once per component. During a build the component is queued for end_build;
// on an inactive object nothing happens, and refresh calls wake again when the object becomes
// active.
void World::wake(Component& c) {
    if (c.awoken_ || c.destroying_) {
        return;
    }
    if (build_depth_ > 0) {
        deferred_wakes_.emplace_back(c);
        return;
    }
    if (!c.game_object_->active_in_hierarchy_) {
        return;
    }
    // Set before Awake, so an Awake that switches its own object off and on does not bring a
    // second Awake through refresh.
    c.awoken_ = true;
    register_hooks(c);
    c.Awake();
    sync(c);
}

// Brings OnEnable/OnDisable in line with the component's and its object's state.
void World::sync(Component& c) {
    // enable_called_ holds what the component was last told. Switching off a component whose
    // object is already inactive leaves wanted false, so no callback follows.
    const bool wanted = c.awoken_ && !c.destroying_ && c.enabled_ && c.game_object_->active_in_hierarchy_;
    if (wanted == c.enable_called_) {
        return;
    }
    // Stored before the callback, so a nested sync from inside OnEnable or OnDisable compares with
    // the new state.
    c.enable_called_ = wanted;
    if (wanted) {
        // A component switched off and on before its Start is queued twice; run_starts checks
        // started_, so Start still runs once.
        if (!c.started_) {
            starts_.emplace_back(c);
        }
        c.OnEnable();
    } else {
        c.OnDisable();
    }
}

// Lists the component only for hooks its type overrides, so the frame walks skip the rest. Trigger
// and collision hooks have no list here, as send_message checks the override itself.
void World::register_hooks(Component& c) {
    for (Hook hook : {Hook::FixedUpdate, Hook::Update, Hook::LateUpdate, Hook::ApplicationPause,
                      Hook::ApplicationFocus}) {
        if (c.type_->overrides(hook)) {
            hook_lists_[index_of(hook)].emplace_back(c);
        }
    }
}

// Reads the parent's stored flag instead of climbing to the root, so a parent's flag must be
// settled before its children's. A template is inactive, and so is what hangs below it.
bool World::computed_active(const GameObject& object) const {
    if (object.template_ || !object.active_self_) {
        return false;
    }
    const Transform* parent = object.transform_->parent();
    return parent == nullptr || parent->gameObject().active_in_hierarchy_;
}

void World::refresh(GameObject& root) {
    Scratch changed(*this);
    // flags first, for the whole subtree, so callbacks see the final state
    auto collect = [&](auto& self, GameObject& object) -> void {
        const bool now = computed_active(object);
        // An unchanged object ends the descent: its children depend on this flag and their own
        // active_self_, so theirs cannot have changed through it.
        if (now == object.active_in_hierarchy_) {
            return;
        }
        object.active_in_hierarchy_ = now;
        changed.list.emplace_back(object);
        for (const Ref<Transform>& child : object.transform_->children_) {
            if (child) {
                self(self, child->gameObject());
            }
        }
    };
    collect(collect, root);
    for (std::size_t i = 0; i < changed.list.size(); ++i) {
        GameObject* object = changed.list[i].get();
        // An earlier callback in this walk may have destroyed the object after it was collected.
        if (object == nullptr || object->destroyed_) {
            continue;
        }
        // The size is read anew each time because a callback may add components to this object.
        for (std::size_t j = 0; j < object->components_.size(); ++j) {
            Component& c = *object->components_[j];
            if (object->active_in_hierarchy_) {
                // Components that were never awake, such as those of an object created inactive,
                // need Awake first; wake ends with sync, so OnEnable follows there.
                c.awoken_ ? sync(c) : wake(c);
            } else {
                sync(c);
                // Checked again because OnDisable may have switched the object back on, in which
                // case its routines are left alone. Disabling just a component through set_enabled
                // does not reach this step.
                if (!object->active_in_hierarchy_) {
                    scheduler_.stop_all(c);
                }
            }
        }
    }
}

// Under an inactive parent only active_self_ changes: refresh finds the computed flag still false,
// and the new value counts once the parent becomes active.
void World::set_active(GameObject& object, bool active) {
    if (object.destroyed_ || object.active_self_ == active) {
        return;
    }
    object.active_self_ = active;
    refresh(object);
}

void World::set_enabled(Component& component, bool enabled) {
    if (component.destroying_ || component.enabled_ == enabled ||
        &component == component.game_object_->transform_) {
        return;
    }
    component.enabled_ = enabled;
    sync(component);
}

// Writes both sides of the relation but leaves activity alone, so the caller must compute or
// refresh it afterwards. The child becomes the parent's last.
void World::link(Transform& child, Transform& parent) {
    child.parent_ = Ref<Transform>(parent);
    parent.children_.emplace_back(child);
}

void World::unlink(Transform& child) {
    if (Transform* parent = child.parent_.get()) {
        std::erase_if(parent->children_, [&](const Ref<Transform>& r) { return r.get() == &child; });
    }
    child.parent_.reset();
}

// Refuses a destroyed parent, and one below the child, which would close a loop that the recursive
// walks here could never leave.
void World::set_parent(Transform& child, Transform* parent, bool world_position_stays) {
    GameObject& object = child.gameObject();
    if (object.destroyed_ || parent == child.parent()) {
        return;
    }
    if (parent != nullptr && (parent->gameObject().destroyed_ || parent->IsChildOf(child))) {
        Debug::LogError("\"" + object.name() + "\" cannot be put under \"" + parent->name() + "\"");
        return;
    }
    // World values are read before unlink, while they still follow from the old parent.
    const Vector3 position = child.position();
    const Quaternion rotation = child.rotation();
    const Vector3 scale = child.lossyScale();
    unlink(child);
    if (parent != nullptr) {
        link(child, *parent);
    }
    // The mark counts on roots only, so an object moved under a parent shares that root's fate,
    // and one moved back out has to be marked again.
    object.survives_ = false;
    if (world_position_stays) {
        child.set_position(position);
        child.set_rotation(rotation);
        const Vector3 above = parent != nullptr ? parent->lossyScale() : Vector3::one();
        // Local scale is world scale divided by the parent's on each axis: 6 under a parent of 2
        // gives 3. A parent axis of 0 would divide by zero, so the world value is kept as it is.
        auto keep = [](float s, float p) { return p == 0.0f ? s : s / p; };
        child.local_scale_ = {keep(scale.x, above.x), keep(scale.y, above.y), keep(scale.z, above.z)};
    }
    refresh(object);
}

// Sets the mark that unload_scene honours for a root and, through it, its whole subtree. teardown
// ignores it.
void World::dont_destroy_on_load(GameObject& root) {
    if (root.transform_->parent() != nullptr) {
        Debug::LogWarning("DontDestroyOnLoad works on root objects only; \"" + root.name() + "\" is a child");
        return;
    }
    root.survives_ = true;
}

void World::destroy(Object* target, float delay) {
    if (target == nullptr) {
        return;
    }
    if (dynamic_cast<Transform*>(target) != nullptr) {
        Debug::LogError("A Transform cannot be destroyed on its own; destroy its object");
        return;
    }
    // A zero or negative delay is due at the current time and is handled by the next
    // flush_destroys. At time 10, a delay of 2.5 gives 12.5.
    pending_destroys_.push_back({Ref<Object>(target), clock_.game_time() + (delay > 0.0f ? delay : 0.0)});
}

// The callbacks run before this returns, but the memory stays until a later sweep, so code further
// up the stack can still finish with the object.
void World::destroy_immediate(Object* target) {
    if (target == nullptr) {
        return;
    }
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        destroy_object(*object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        destroy_component(*component);
    }
}

// Lists parents before their children, so destroy_object's callbacks run from the top down.
void World::collect_subtree(GameObject& root, std::vector<Ref<GameObject>>& out) const {
    out.emplace_back(root);
    for (const Ref<Transform>& child : root.transform_->children_) {
        if (child && !child->gameObject().destroyed_) {
            collect_subtree(child->gameObject(), out);
        }
    }
}

// Works in passes over the subtree: mark all, call OnDisable on all, call OnDestroy on all, then
// detach references. Marking first makes a nested destroy of the same objects return at once, and
// detaching last lets callbacks still reach the rest of the subtree.
void World::destroy_object(GameObject& root) {
    if (root.destroyed_) {
        return;
    }
    Scratch subtree(*this);
    collect_subtree(root, subtree.list);
    for (const Ref<GameObject>& object : subtree.list) {
        object->destroyed_ = true;
        for (std::size_t j = 0; j < object->components_.size(); ++j) {
            object->components_[j]->destroying_ = true;
        }
    }
    // Only the root leaves its parent; links inside the subtree stay for the callbacks to follow.
    unlink(root.transform());
    for (const Ref<GameObject>& object : subtree.list) {
        for (std::size_t j = 0; j < object->components_.size(); ++j) {
            Component& c = *object->components_[j];
            if (c.enable_called_) {
                c.enable_called_ = false;
                c.OnDisable();
            }
        }
    }
    for (const Ref<GameObject>& object : subtree.list) {
        for (std::size_t j = 0; j < object->components_.size(); ++j) {
            Component& c = *object->components_[j];
            // The destroyed_ test leaves out a component that was destroyed on its own earlier and
            // still waits for the sweep.
            if (c.awoken_ && !c.destroyed_) {
                c.OnDestroy();
            }
        }
    }
    for (const Ref<GameObject>& ref : subtree.list) {
        GameObject* object = ref.get();
        // by index: a routine's frame destroyed here may run code that adds components
        for (std::size_t j = 0; j < object->components_.size(); ++j) {
            Component& c = *object->components_[j];
            scheduler_.drop_owner(c);
            c.destroying_ = c.destroyed_ = true;
            c.detach_refs();
        }
        object->active_in_hierarchy_ = false;
        object->detach_refs();
    }
    sweep_needed_ = true;
}

// Does for one component what destroy_object does for a tree, in the same order. The destroying_
// flag goes up before the callbacks, so destroying it again from inside them has no effect.
void World::destroy_component(Component& c) {
    if (c.destroying_) {
        return;
    }
    if (&c == c.game_object_->transform_) {
        Debug::LogError("A Transform cannot be destroyed on its own; destroy its object");
        return;
    }
    c.destroying_ = true;
    if (c.enable_called_) {
        c.enable_called_ = false;
        c.OnDisable();
    }
    if (c.awoken_) {
        c.OnDestroy();
    }
    scheduler_.drop_owner(c);
    c.destroyed_ = true;
    c.detach_refs();
    // Lets the sweep look for dead components in these objects only, not in the whole world.
    owners_of_dead_components_.emplace_back(*c.game_object_);
    sweep_needed_ = true;
}

// Goes by index because callbacks may queue more. One queued with no delay during this loop is
// already due and is handled in the same pass.
void World::flush_destroys() {
    const double now = clock_.game_time();
    for (std::size_t i = 0; i < pending_destroys_.size(); ++i) {
        if (pending_destroys_[i].due > now + Clock::due_epsilon) {
            continue;
        }
        // Moved out before the call, since a callback that queues another destroy can reallocate
        // the vector. The emptied entry marks itself for removal below.
        Ref<Object> target = std::move(pending_destroys_[i].target);
        pending_destroys_[i].target.reset();
        destroy_immediate(target.get());
    }
    std::erase_if(pending_destroys_, [](const PendingDestroy& p) { return !p.target; });
    sweep();
}

void World::sweep() {
    if (!sweep_needed_) {
        return;
    }
    // Lowered before the work, so a destroy made by a destructor at the end raises it again for
    // the next sweep.
    sweep_needed_ = false;
    ++sweeps_;
    for (const Ref<GameObject>& owner : owners_of_dead_components_) {
        if (GameObject* object = owner.get()) {
            // Closes gaps in place and keeps the order: with the second of three components dead,
            // the third moves to index 1 and the size becomes 2. An owner listed twice has nothing
            // left to move the second time.
            std::size_t keep = 0;
            for (auto& c : object->components_) {
                if (c->destroyed_) {
                    component_graveyard_.push_back(std::move(c));
                } else {
                    object->components_[keep++] = std::move(c);
                }
            }
            object->components_.resize(keep);
        }
    }
    owners_of_dead_components_.clear();
    std::size_t keep = 0;
    for (auto& object : objects_) {
        if (object->destroyed_) {
            // unindex reads destroyed_ through the raw pointers of the name's list, so the objects
            // must still be alive; they are, until the graveyard is cleared.
            unindex(*object);
            object_graveyard_.push_back(std::move(object));
        } else {
            objects_[keep++] = std::move(object);
        }
    }
    objects_.resize(keep);
    for (auto& list : hook_lists_) {
        std::erase_if(list, [](const Ref<Component>& r) { return !r; });
    }
    // freed last: destructors run game code, which may touch the world
    component_graveyard_.clear();
    object_graveyard_.clear();
}

// Once per name and sweep, not per object: a scene unload sweeps hundreds of objects of one name.
void World::unindex(const GameObject& swept) {
    const auto named = by_name_.find(swept.name_);
    // sweeps_ is raised before the first use, so a new entry's 0 never matches. Of 300 dead
    // objects sharing a name, the first call removes all from the list and the other 299 return
    // here.
    if (named == by_name_.end() || named->second.swept == sweeps_) {
        return;
    }
    named->second.swept = sweeps_;
    std::erase_if(named->second.objects, [](const GameObject* o) { return o->destroyed_; });
    if (named->second.objects.empty()) {
        by_name_.erase(named);
    }
}

// Destroys unmarked roots, which take their children along. The count is fixed at the start, so
// objects that callbacks create meanwhile stay for the next scene; the second bound covers a list
// that has become shorter.
void World::unload_scene() {
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count && i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        if (!object.destroyed_ && object.transform_->parent() == nullptr && !object.survives_) {
            destroy_object(object);
        }
    }
    sweep();
}

void World::teardown() {
    // objects made by the teardown's own callbacks are torn down too, a few rounds at most
    for (int round = 0; round < 4 && !objects_.empty(); ++round) {
        // Survivor marks are not consulted here. The size is read anew, so objects created by
        // callbacks are reached in the same round.
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            GameObject& object = *objects_[i];
            if (!object.destroyed_ && object.transform_->parent() == nullptr) {
                destroy_object(object);
            }
        }
        sweep();
    }
    // Dropped last, since the callbacks above can still fill these queues.
    pending_destroys_.clear();
    starts_.clear();
    deferred_wakes_.clear();
}

// Copies a subtree in stages: gather sources, prepare anchors, copy objects, copy components,
// place the root. The surrounding build holds Awake back until the copy is complete, or until an
// outer build ends.
GameObject& World::instantiate(const GameObject& original, Transform* parent, const Vector3* position,
                               const Quaternion* rotation) {
    begin_build();
    std::vector<const GameObject*> sources;
    auto collect = [&](auto& self, const GameObject& object) -> void {
        sources.push_back(&object);
        for (const Ref<Transform>& child : object.transform_->children_) {
            if (child && !child->gameObject().destroyed_) {
                self(self, child->gameObject());
            }
        }
    };
    collect(collect, original);
    // every copy's anchor exists before any component is copied, so forward references remap too
    last_copies_.copies.clear();
    for (const GameObject* source : sources) {
        last_copies_.copies.emplace(source->anchor_.get(), std::make_shared<detail::Anchor>());
        for (const auto& c : source->components_) {
            if (!c->destroyed_) {
                last_copies_.copies.emplace(c->anchor_.get(), std::make_shared<detail::Anchor>());
            }
        }
    }
    std::unordered_map<const GameObject*, GameObject*> copy_of;
    {
        // Remapping ends with this block, so Ref copies made while placing the root or in
        // callbacks are not redirected.
        RemapGuard guard(last_copies_);
        for (const GameObject* source : sources) {
            GameObject& copy = add_object(std::unique_ptr<GameObject>(new GameObject(*this, *source)));
            copy_of[source] = &copy;
            if (source != &original) {
                // The source's parent was collected earlier, so its copy is already in the map and
                // at() finds it.
                link(copy.transform(), copy_of.at(&source->transform_->parent()->gameObject())->transform());
            }
        }
        for (const GameObject* source : sources) {
            GameObject& copy = *copy_of.at(source);
            // Starts at 1 because the copy already has its transform, which the link above used.
            for (std::size_t j = 1; j < source->components_.size(); ++j) {
                const Component& c = *source->components_[j];
                if (c.destroyed_) {
                    continue;
                }
                if (c.type_->clone == nullptr) {
                    Debug::LogError(c.type_->name + " cannot be copied; left out of the copy of \"" +
                                    original.name() + "\"");
                    continue;
                }
                copy.attach(c.type_->clone(c), *c.type_);
            }
        }
    }
    GameObject& root = *copy_of.at(&original);
    if (parent != nullptr && !parent->gameObject().destroyed_) {
        link(root.transform(), *parent);
    }
    if (position != nullptr) {
        // The rotation is read along with the position, so a caller that gives one must give both.
        root.transform().SetPositionAndRotation(*position, *rotation);
    } else if (parent == nullptr) {
        // Local values alone would be relative to the original's parent: an original at 1 under an
        // unrotated, unscaled parent at 10 has its copy placed at 11.
        root.transform().SetPositionAndRotation(original.transform().position(),
                                                original.transform().rotation());
    }
    refresh(root);
    end_build();
    return root;
}

// Answers for the latest instantiate only, as the next one clears the table. An object that was
// not part of that copy gives null.
Object* World::last_copy_of(const Object& original) const {
    auto it = last_copies_.copies.find(original.anchor_.get());
    return it == last_copies_.copies.end() ? nullptr : it->second->target;
}

// Returns the oldest active object of the name. Destroyed ones stay listed until the sweep, hence
// the check.
GameObject* World::find(std::string_view name) const {
    const auto named = by_name_.find(name);
    if (named == by_name_.end()) {
        return nullptr;
    }
    for (GameObject* object : named->second.objects) {
        if (!object->destroyed_ && object->active_in_hierarchy_) {
            return object;
        }
    }
    return nullptr;
}

GameObject* World::find_with_tag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (!object->destroyed_ && object->active_in_hierarchy_ && object->tag_ == tag) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::find_all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& object : objects_) {
        if (!object->destroyed_ && object->active_in_hierarchy_ && object->tag_ == tag) {
            out.push_back(object.get());
        }
    }
    return out;
}

void World::visit_active(bool (*visit)(GameObject&, void*), void* context) const {
    visit_objects(true, visit, context);
}

void World::visit_all(bool (*visit)(GameObject&, void*), void* context) const {
    visit_objects(false, visit, context);
}

// By index: a visit may create objects.
void World::visit_objects(bool active_only, bool (*visit)(GameObject&, void*), void* context) const {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        if (!object.destroyed_ && (!active_only || object.active_in_hierarchy_) && visit(object, context)) {
            return;
        }
    }
}

void World::begin_build() {
    ++build_depth_;
}

void World::end_build() {
    // Only the outermost end wakes anything, so nested builds act as one.
    if (--build_depth_ > 0) {
        return;
    }
    while (!deferred_wakes_.empty()) {
        std::vector<Ref<Component>> batch;
        // Swapped out because an Awake may run a build of its own and queue more; the loop goes on
        // until none are left. A component queued twice is woken once, as wake checks awoken_.
        batch.swap(deferred_wakes_);
        for (const Ref<Component>& ref : batch) {
            if (Component* c = ref.get()) {
                wake(*c);
            }
        }
    }
}

void World::run_starts() {
    // Components enabled during a Start land in the emptied starts_ and wait for the next call.
    starts_running_.swap(starts_);
    for (const Ref<Component>& ref : starts_running_) {
        Component* c = ref.get();
        // One that is disabled by now is dropped here; sync queues it again at its next OnEnable,
        // since started_ is still false.
        if (c != nullptr && !c->started_ && c->enable_called_) {
            c->started_ = true;
            c->Start();
        }
    }
    starts_running_.clear();
}

void World::run(Hook hook) {
    auto& list = hook_lists_[index_of(hook)];
    // entries added during the walk belong to components that have not started yet
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i].get();
        if (c == nullptr || !c->started_ || !c->enable_called_) {
            continue;
        }
        switch (hook) {
        case Hook::FixedUpdate:
            c->FixedUpdate();
            break;
        case Hook::Update:
            c->Update();
            break;
        case Hook::LateUpdate:
            c->LateUpdate();
            break;
        default:
            break;
        }
    }
}

void World::send_application_event(Hook hook, bool value) {
    auto& list = hook_lists_[index_of(hook)];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i].get();
        // Unlike run, this does not ask for started_, so an enabled component hears the event even
        // before its Start.
        if (c == nullptr || !c->enable_called_) {
            continue;
        }
        if (hook == Hook::ApplicationPause) {
            c->OnApplicationPause(value);
        } else {
            c->OnApplicationFocus(value);
        }
    }
}

// The hook decides what argument must point to: a Collider for the trigger hooks, a Collision for
// CollisionEnter. The casts from void* are unchecked, so the caller has to match them.
void World::send_message(GameObject& object, Hook hook, void* argument) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        // Tested before each component, because an earlier handler may have destroyed or
        // deactivated the object.
        if (object.destroyed_ || !object.active_in_hierarchy_) {
            return;
        }
        Component& c = *object.components_[i];
        // enable_called_ is not consulted, so a disabled component still receives these messages
        // once it is awake.
        if (!c.awoken_ || c.destroying_ || !c.type_->overrides(hook)) {
            continue;
        }
        switch (hook) {
        case Hook::TriggerEnter:
            c.OnTriggerEnter(*static_cast<Collider*>(argument));
            break;
        case Hook::TriggerExit:
            c.OnTriggerExit(*static_cast<Collider*>(argument));
            break;
        case Hook::CollisionEnter:
            c.OnCollisionEnter(*static_cast<Collision*>(argument));
            break;
        default:
            break;
        }
    }
}

} // namespace engine
