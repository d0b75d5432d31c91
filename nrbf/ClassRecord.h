#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nrbf {

using Int32Array = std::vector<std::int32_t>;

// The member kinds the save file uses: primitive Int32, primitive Boolean, single-dimension Int32 array.
using Value = std::variant<std::int32_t, bool, Int32Array>;

struct NameRepeat {
    std::size_t earlier = 0;
    std::size_t later = 0;
};

struct Member {
    std::string name;
    Value value;

    bool operator==(const Member&) const = default;
};

// One object with full type information; members keep their stored order.
struct ClassRecord {
    std::string name;
    std::vector<Member> members;

    bool operator==(const ClassRecord&) const = default;

    const Member* find(std::string_view member_name) const;

    // The first member, in stored order, whose name an earlier member already has.
    std::optional<NameRepeat> first_repeated_name() const;

    // The member's value when it exists and holds a T; nullptr otherwise.
    template <typename T>
    const T* get(std::string_view member_name) const {
        const Member* member = find(member_name);
        return member ? std::get_if<T>(&member->value) : nullptr;
    }
};

} // namespace nrbf
