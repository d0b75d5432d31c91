#pragma once

#include "nrbf/ClassRecord.h"
#include "nrbf/Result.h"

#include <cstdint>
#include <span>
#include <string>

namespace nrbf {

struct Document {
    ClassRecord record;
    std::string library_name;

    bool operator==(const Document&) const = default;
};

// Reads one MS-NRBF stream holding a single object with full type information: header, library record,
// class record (the header's root), one Int32 array record for each array member, message end, nothing
// after. Array records may come in any order and any ids; they bind to members by id. Any byte string gives
// the document or the first fault found, with its offset. The class name is returned, not checked.
Result<Document> read(std::span<const std::uint8_t> bytes);

} // namespace nrbf
