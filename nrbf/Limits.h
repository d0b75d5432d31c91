#pragma once

#include <cstddef>
#include <cstdint>

namespace nrbf {

// Bounds the reader enforces on hostile input and the writer enforces so that it never writes what the
// reader would refuse.
inline constexpr std::int32_t kMaxMembers = 256;
inline constexpr std::size_t kMaxStringBytes = 4096;
inline constexpr std::int32_t kMaxArrayLength = 1 << 20;

} // namespace nrbf
