#pragma once

#include "engine/core/Object.h"
#include "engine/core/OpArg.h"
#include "engine/core/OperationTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Filled in by the physics layer.
class Collider;
class Collision;
struct ComponentType;

// Base of every behaviour attached to a game object. Hooks a class does not override cost nothing per frame;
// overrides must be public so the engine can see them.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component& other);
    ~Component() override;

    // The order of these calls within a frame and over a lifetime is in docs/ENGINE.md.
    // Once, when the object is first active in the hierarchy, even while this component is disabled.
    virtual void Awake() {}
    // Right after Awake when enabled, and at every later activation of the object or this component.
    virtual void OnEnable() {}
    // Once, at the first frame step 2 after it was first enabled, before its first FixedUpdate and Update.
    virtual void Start() {}
    // Each fixed step (0.02 s of game time), before the physics step; none while the time scale is 0.
    virtual void FixedUpdate() {}
    // Each frame, after the physics steps and before routines and delayed calls resume.
    virtual void Update() {}
    // Each frame, after routines and delayed calls, before rendering.
    virtual void LateUpdate() {}
    // When the object or this component is deactivated, and first thing when destroyed.
    virtual void OnDisable() {}
    // When destroyed (Destroy: at the frame's end), after OnDisable; never for an object never active.
    virtual void OnDestroy() {}
    // After the physics step in which a collider of this object or its body and another, one of them a
    // trigger, begin to overlap.
    virtual void OnTriggerEnter(Collider&) {}
    // After the physics step in which such an overlap ends.
    virtual void OnTriggerExit(Collider&) {}
    // After the physics step in which a solid contact of a collider of this object or its body begins.
    virtual void OnCollisionEnter(Collision&) {}
    // At the head of the frame after the app goes to the background (true) or comes back (false).
    virtual void OnApplicationPause(bool) {}
    // At the head of the frame after the app loses (false) or regains (true) focus.
    virtual void OnApplicationFocus(bool) {}

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // True between OnEnable and OnDisable.
    bool isActiveAndEnabled() const { return enable_called_; }

    GameObject& gameObject() const { return *game_object_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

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

    // Delayed and repeating calls of this class's named operations (game time; they go on while the object
    // is inactive or the component disabled, until cancelled or destroyed).
    void Invoke(std::string_view operation, float delay);
    void InvokeRepeating(std::string_view operation, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view operation) const;

    // Routines run at once up to their first wait; they end with this component.
    RoutineHandle StartCoroutine(Routine routine);
    RoutineHandle StartCoroutine(std::string_view operation, const OpArg& argument = {});
    void StopCoroutine(std::string_view operation);
    void StopCoroutine(RoutineHandle routine);
    void StopAllCoroutines();

    const ComponentType& componentType() const { return *type_; }

private:
    RoutineHandle start_routine(Routine routine, std::string_view operation);

    GameObject* game_object_ = nullptr; // the owner, which outlives its components
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_called_ = false;
    bool destroying_ = false; // OnDisable/OnDestroy of its destruction are running or have run
    bool destroyed_ = false;  // gone: Refs read empty, lookups skip it
    std::uint32_t routine_count_ = 0;
    std::uint32_t invoke_count_ = 0;

    friend class World;
    friend class Scheduler;
    friend class GameObject;
    friend bool call_operation(Component& target, std::string_view name, const OpArg& argument);
    friend bool run_operation(Component& target, const OperationTable::Entry& entry, const OpArg& argument);
};

// Runs the named operation of target's class (a routine operation is started). An unknown name or a wrong
// argument kind logs an error; an empty or destroyed target does nothing. True when something ran.
bool call_operation(Component& target, std::string_view name, const OpArg& argument = {});
bool call_operation(const Ref<Component>& target, std::string_view name, const OpArg& argument = {});
// The same for an entry already looked up (delayed calls).
bool run_operation(Component& target, const OperationTable::Entry& entry, const OpArg& argument);

} // namespace engine

// The templates above need the whole object model (Transform.h brings in GameObject.h).
#include "engine/core/Transform.h"
