#pragma once

#include "engine/core/OpArg.h"
#include "engine/core/Routine.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

namespace engine {

class Component;

namespace detail {
std::string demangled_name(const char* mangled);
}

// A class's named operations, looked up by name from content bindings, Invoke and StartCoroutine.
class OperationTable {
public:
    enum class ArgKind { None, Int, Float, Bool, String };
    struct Entry {
        std::string_view name;
        ArgKind arg;
        bool routine;
        const OperationTable* table;
        std::size_t index;
    };

    virtual ~OperationTable() = default;
    // Searches this table, then the base class's.
    const Entry* find(std::string_view name) const;
    // The table of a class by its name without namespaces ("Game_Manager"); nullptr when none is linked in.
    static const OperationTable* of_class(std::string_view class_name);
    // Whether any linked class has an operation of that name.
    static bool is_known(std::string_view name);
    // Runs a plain operation; returns the (not yet started) routine of a routine operation.
    virtual Routine run(const Entry& entry, Component& target, const OpArg& argument) const = 0;

protected:
    OperationTable(const OperationTable* base, std::string class_name);
    std::vector<Entry> entries_;

private:
    const OperationTable* base_;
};

// Declared in the class as `static const engine::Operations<T> operations;` and defined in its .cpp:
//   const engine::Operations<Game_Manager> Game_Manager::operations{
//       {"onPauseClick", &Game_Manager::onPauseClick},
//       {"count_down", &Game_Manager::count_down},
//   };
template <class T>
class Operations final : public OperationTable {
public:
    using Fn = std::variant<void (T::*)(), void (T::*)(int), void (T::*)(float), void (T::*)(bool),
                            void (T::*)(std::string), void (T::*)(const std::string&), Routine (T::*)(),
                            Routine (T::*)(int), Routine (T::*)(float), Routine (T::*)(bool),
                            Routine (T::*)(std::string)>;
    struct Op {
        std::string_view name;
        Fn fn;
    };

    Operations(std::initializer_list<Op> ops, const OperationTable* base = nullptr)
        : OperationTable(base, detail::demangled_name(typeid(T).name())) {
        for (const Op& op : ops) {
            entries_.push_back({op.name, kind_of(op.fn), returns_routine(op.fn), this, fns_.size()});
            fns_.push_back(op.fn);
        }
    }

    Routine run(const Entry& entry, Component& target, const OpArg& argument) const override {
        T& self = static_cast<T&>(target);
        return std::visit(
            [&](auto fn) -> Routine {
                using S = Sig<decltype(fn)>;
                if constexpr (std::is_void_v<typename S::arg>) {
                    return call(self, fn);
                } else if (const auto* value = std::get_if<typename S::arg>(&argument)) {
                    return call(self, fn, *value);
                }
                return {};
            },
            fns_[entry.index]);
    }

private:
    template <class F>
    struct Sig;
    template <class R>
    struct Sig<R (T::*)()> {
        using ret = R;
        using arg = void;
    };
    template <class R, class A>
    struct Sig<R (T::*)(A)> {
        using ret = R;
        using arg = std::remove_cvref_t<A>;
    };

    template <class F, class... A>
    static Routine call(T& self, F fn, const A&... argument) {
        if constexpr (std::is_same_v<typename Sig<F>::ret, Routine>) {
            return (self.*fn)(argument...);
        } else {
            (self.*fn)(argument...);
            return {};
        }
    }

    static ArgKind kind_of(const Fn& fn) {
        return std::visit(
            [](auto f) {
                using A = typename Sig<decltype(f)>::arg;
                if constexpr (std::is_void_v<A>) {
                    return ArgKind::None;
                } else if constexpr (std::is_same_v<A, int>) {
                    return ArgKind::Int;
                } else if constexpr (std::is_same_v<A, float>) {
                    return ArgKind::Float;
                } else if constexpr (std::is_same_v<A, bool>) {
                    return ArgKind::Bool;
                } else {
                    return ArgKind::String;
                }
            },
            fn);
    }
    static bool returns_routine(const Fn& fn) {
        return std::visit([](auto f) { return std::is_same_v<typename Sig<decltype(f)>::ret, Routine>; }, fn);
    }

    std::vector<Fn> fns_;
};

} // namespace engine
