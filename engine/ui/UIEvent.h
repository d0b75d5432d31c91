#pragma once

#include "engine/core/Component.h"
#include "engine/core/OpArg.h"
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

// A widget's event: operations bound by content (target, operation name, fixed argument), then listeners
// added in code. Bindings are copied with the widget and their targets remapped like every Ref.
template <class... Args>
class UIEvent : public Event<Args...> {
public:
    struct Binding {
        Ref<Component> target;
        std::string operation;
        OpArg argument;
    };

    void Bind(Ref<Component> target, std::string operation, OpArg argument = {}) {
        bindings_.push_back(Binding{std::move(target), std::move(operation), std::move(argument)});
    }
    const std::vector<Binding>& bindings() const { return bindings_; }

    // A binding whose target is gone does nothing.
    void Invoke(Args... args) {
        const std::vector<Binding> bound = bindings_; // an operation may rebind this event
        for (const Binding& binding : bound) {
            call_operation(binding.target, binding.operation, binding.argument);
        }
        Event<Args...>::Invoke(args...);
    }

private:
    std::vector<Binding> bindings_;
};

} // namespace engine
