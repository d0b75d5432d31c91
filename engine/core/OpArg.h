#pragma once

#include <string>
#include <variant>

namespace engine {

// The optional argument of a named operation: none, int, float, bool or string.
using OpArg = std::variant<std::monostate, int, float, bool, std::string>;

} // namespace engine
