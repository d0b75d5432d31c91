/*
 * Passes a component's named operations, delayed calls and routines to the scheduler of the
 * current process once they are checked. Lookup finds the entry in the class's table and the kind
 * check compares the argument; both log what they refuse, so callers simply return. call_operation
 * does both checks and then hands over to run_operation, which takes an entry as already checked.
 * Once destruction has begun nothing new starts, while cancelling and stopping still go through.
 */
#include "engine/core/Component.h"

#include "engine/core/Process.h"
#include "engine/log/Debug.h"

#include <cmath>
#include <string>

namespace engine {

namespace {

const char* arg_kind_name(OperationTable::ArgKind kind) {
    switch (kind) {
    case OperationTable::ArgKind::None:
        return "no argument";
    case OperationTable::ArgKind::Int:
        return "an int";
    case OperationTable::ArgKind::Float:
        return "a float";
    case OperationTable::ArgKind::Bool:
        return "a bool";
    case OperationTable::ArgKind::String:
        return "a string";
    }
    return "";
}

OperationTable::ArgKind kind_of(const OpArg& argument) {
    // The cast holds only while the alternatives of OpArg stand in the same order as the values of
    // ArgKind.
    return static_cast<OperationTable::ArgKind>(argument.index());
}

const OperationTable::Entry* lookup(const Component& target, std::string_view name) {
    const OperationTable* table = target.componentType().operations;
    const OperationTable::Entry* entry = table != nullptr ? table->find(name) : nullptr;
    if (entry == nullptr) {
        Debug::LogError("Operation \"" + std::string(name) + "\" not found on " +
                        target.componentType().name);
    }
    return entry;
}

// The kinds must match exactly: an int given to an operation that takes a float is refused, not
// converted.
bool takes(const Component& target, const OperationTable::Entry& entry, OperationTable::ArgKind given) {
    if (entry.arg == given) {
        return true;
    }
    Debug::LogError("Operation \"" + std::string(entry.name) + "\" of " + target.componentType().name +
                    " takes " + arg_kind_name(entry.arg) + ", not " + arg_kind_name(given));
    return false;
}

} // namespace

// Copies only the Object part and the enabled flag. Owner, type, wake state and the routine and
// invoke counts start at their defaults, so a copy belongs to no game object yet.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

// Copies nothing, so assigning to itself is harmless.
Component& Component::operator=(const Component&) { // NOLINT(bugprone-unhandled-self-assignment)
    return *this;
}

Component::~Component() = default;

void Component::set_enabled(bool on) {
    // Without an owner only the flag changes; once attached, the world makes the change.
    if (game_object_ == nullptr) {
        enabled_ = on;
        return;
    }
    Process::current().world().set_enabled(*this, on);
}

// This and the accessors below need an owner, so they cannot be used in a constructor, where
// game_object_ is still null.
Transform& Component::transform() const {
    return game_object_->transform();
}
const std::string& Component::name() const {
    return game_object_->name();
}
const std::string& Component::tag() const {
    return game_object_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return game_object_->CompareTag(tag);
}

void Component::Invoke(std::string_view operation, float delay) {
    const OperationTable::Entry* entry = lookup(*this, operation);
    if (entry == nullptr || !takes(*this, *entry, OperationTable::ArgKind::None) || destroying_) {
        return;
    }
    // The final zero is the repeat rate, meaning a single call; InvokeRepeating refuses zero for
    // that reason.
    Process::current().scheduler().invoke(*this, *entry, delay, 0.0f);
}

void Component::InvokeRepeating(std::string_view operation, float delay, float rate) {
    const OperationTable::Entry* entry = lookup(*this, operation);
    if (entry == nullptr || !takes(*this, *entry, OperationTable::ArgKind::None) || destroying_) {
        return;
    }
    // The negated comparison refuses NaN along with zero and negative rates; infinity needs the
    // second test.
    if (!(rate > 0.0f) || !std::isfinite(rate)) {
        Debug::LogError("InvokeRepeating of \"" + std::string(operation) + "\" needs a repeat rate above 0");
        return;
    }
    Process::current().scheduler().invoke(*this, *entry, delay, rate);
}

void Component::CancelInvoke() {
    Process::current().scheduler().cancel_invokes(*this, {});
}

void Component::CancelInvoke(std::string_view operation) {
    // An empty name is what the overload without a name passes for all operations, so it is
    // dropped here rather than cancelling everything.
    if (!operation.empty()) {
        Process::current().scheduler().cancel_invokes(*this, operation);
    }
}

bool Component::IsInvoking() const {
    return Process::current().scheduler().invoking(*this, {});
}

bool Component::IsInvoking(std::string_view operation) const {
    return !operation.empty() && Process::current().scheduler().invoking(*this, operation);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return start_routine(std::move(routine), {});
}

RoutineHandle Component::StartCoroutine(std::string_view operation, const OpArg& argument) {
    const OperationTable::Entry* entry = lookup(*this, operation);
    if (entry == nullptr || !takes(*this, *entry, kind_of(argument))) {
        return {};
    }
    // Tested before the operation runs, so a plain operation started by mistake has no effect
    // beyond the log line.
    if (!entry->routine) {
        Debug::LogError("Operation \"" + std::string(operation) + "\" of " + type_->name +
                        " is not a routine");
        return {};
    }
    return start_routine(entry->table->run(*entry, *this, argument), entry->name);
}

// Both public overloads end here. An empty routine or a component being destroyed gives an empty
// handle silently, while an inactive object also logs. The enabled flag is not consulted, so a
// disabled component on an active object can still start routines.
RoutineHandle Component::start_routine(Routine routine, std::string_view operation) {
    if (!routine) {
        return {};
    }
    if (destroying_) {
        return {};
    }
    if (!game_object_->activeInHierarchy()) {
        Debug::LogError("Routine " +
                        (operation.empty() ? std::string() : "\"" + std::string(operation) + "\" ") +
                        "not started: " + type_->name + " on \"" + game_object_->name() + "\" is inactive");
        return {};
    }
    return Process::current().scheduler().start(*this, std::move(routine), operation);
}

void Component::StopCoroutine(std::string_view operation) {
    Process::current().scheduler().stop_named(*this, operation);
}

void Component::StopCoroutine(RoutineHandle routine) {
    Process::current().scheduler().stop(routine);
}

void Component::StopAllCoroutines() {
    Process::current().scheduler().stop_all(*this);
}

bool run_operation(Component& target, const OperationTable::Entry& entry, const OpArg& argument) {
    if (target.destroying_) {
        return false;
    }
    if (entry.routine) {
        // True only if the routine really started; an inactive object, for instance, yields the
        // empty handle and so false.
        return target.start_routine(entry.table->run(entry, target, argument), entry.name) != RoutineHandle{};
    }
    entry.table->run(entry, target, argument);
    return true;
}

bool call_operation(Component& target, std::string_view name, const OpArg& argument) {
    // Tested before the lookup, so a call to a component being destroyed logs nothing even if the
    // name is wrong. run_operation repeats the test for callers that come to it directly.
    if (target.destroying_) {
        return false;
    }
    const OperationTable::Entry* entry = lookup(target, name);
    if (entry == nullptr || !takes(target, *entry, kind_of(argument))) {
        return false;
    }
    return run_operation(target, *entry, argument);
}

bool call_operation(const Ref<Component>& target, std::string_view name, const OpArg& argument) {
    Component* component = target.get();
    return component != nullptr && call_operation(*component, name, argument);
}

} // namespace engine
