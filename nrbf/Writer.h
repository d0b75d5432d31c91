#pragma once

#include "nrbf/ClassRecord.h"
#include "nrbf/Result.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace nrbf {

// One MS-NRBF stream in the reference serializer's layout for a single object: header (root id 1), library
// (id 2), the class record (id 1) whose arrays are member references to ids 3, 4, ... in member order, the
// array records in that order, the message end. Fails, with nothing written, on a record the reader would
// refuse: beyond the limits in Limits.h, or two members of one name.
Result<std::vector<std::uint8_t>> write(const ClassRecord& record, std::string_view library_name);

} // namespace nrbf
