#pragma once

#include <cstdint>

// Codes of the MS-NRBF binary format that the save file uses.
namespace nrbf::format {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithMembersAndTypes = 5,
    MemberReference = 9,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ArraySinglePrimitive = 15,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Int32 = 8,
};

inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;

// A length prefix holds 7 bits a byte, low group first; five bytes carry an Int32.
inline constexpr int kMaxLengthPrefixBytes = 5;

} // namespace nrbf::format
