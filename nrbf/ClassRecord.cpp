/*
 * Looks up members by name and detects repeated names, both by scanning the members in stored
 * order.
 */
#include "nrbf/ClassRecord.h"

#include <functional>

namespace nrbf {

const Member* ClassRecord::find(std::string_view member_name) const {
    for (const Member& member : members) {
        if (member.name == member_name) {
            return &member;
        }
    }
    return nullptr;
}

// Hashes first, so that names sharing a length and prefix cost no full comparison.
std::optional<NameRepeat> ClassRecord::first_repeated_name() const {
    std::vector<std::size_t> hashes;
    hashes.reserve(members.size());
    for (std::size_t later = 0; later < members.size(); ++later) {
        const std::size_t hash = std::hash<std::string>{}(members[later].name);
        // At this point hashes holds one entry for each member before later. Equal hashes alone
        // prove nothing, so the names decide. Names a, b, b, a give {1, 2}.
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            if (hashes[earlier] == hash && members[earlier].name == members[later].name) {
                return NameRepeat{earlier, later};
            }
        }
        hashes.push_back(hash);
    }
    return std::nullopt;
}

} // namespace nrbf
