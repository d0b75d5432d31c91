#pragma once

#include <cstddef>
#include <string>

namespace nrbf {

// What was wrong and where: the byte offset in the input (reading) or in the output (writing).
struct Error {
    std::string what;
    std::size_t offset = 0;

    bool operator==(const Error&) const = default;
};

} // namespace nrbf
