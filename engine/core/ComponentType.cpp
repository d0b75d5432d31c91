/*
 * Turns a mangled type name into the readable name of a component class.
 */
#include "engine/core/ComponentType.h"

#include <cstdlib>
#include <cxxabi.h>

namespace engine {

std::string detail::demangled_name(const char* mangled) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable != nullptr ? readable : mangled;
    // The demangler allocates its result with malloc; on failure this frees null, which does
    // nothing.
    std::free(readable);
    // "engine::Transform" reads as "Transform"
    if (name.rfind("engine::", 0) == 0) {
        name.erase(0, 8);
    }
    return name;
}

} // namespace engine
