/*
 * Serialises one ClassRecord into the record order that the reader expects: header, library, class
 * record, arrays, message end. The steps append to a shared Output, and those that can break a
 * limit return an Error holding the output size reached so far. Array members are numbered twice,
 * once for their references and once for the array records, and the two passes must agree.
 */
#include "nrbf/Writer.h"

#include "nrbf/Format.h"
#include "nrbf/Limits.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace nrbf {
namespace {

using format::BinaryType;
using format::PrimitiveType;
using format::RecordType;

// The class and the library take ids 1 and 2, so array ids start at 3 and collide with neither.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kFirstArrayId = 3;

class Output {
public:
    explicit Output(std::size_t capacity) { bytes_.reserve(capacity); }

    std::size_t size() const { return bytes_.size(); }
    // Empties the buffer, so this must be the last use of an Output.
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

    void byte(std::uint8_t value) { bytes_.push_back(value); }
    void record(RecordType type) { byte(static_cast<std::uint8_t>(type)); }
    void binary_type(BinaryType type) { byte(static_cast<std::uint8_t>(type)); }
    void primitive_type(PrimitiveType type) { byte(static_cast<std::uint8_t>(type)); }

    // Shifting the unsigned bits gives negative values their two's complement bytes, low byte
    // first: -1 becomes FF FF FF FF.
    void int32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes_.push_back(static_cast<std::uint8_t>(bits >> shift));
        }
    }

    // The size is checked first, so a refused text adds no bytes. The prefix takes 7 bits at a
    // time, low group first, with the high bit set while more follow: 300 gives AC, then 300 >> 7
    // = 2 gives 02.
    std::optional<Error> string(std::string_view text, std::string_view what) {
        if (text.size() > kMaxStringBytes) {
            return Error{std::string(what) + " longer than " + std::to_string(kMaxStringBytes) + " bytes",
                         size()};
        }
        std::size_t length = text.size();
        while (length >= 0x80) {
            byte(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        byte(static_cast<std::uint8_t>(length));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return std::nullopt;
    }

private:
    std::vector<std::uint8_t> bytes_;
};

// Only sizes the reservation: if the estimate is too low the buffer still grows, at the cost of a
// reallocation.
std::size_t estimated_size(const ClassRecord& record, std::string_view library_name) {
    constexpr std::size_t kFixedBytes = 64;
    std::size_t size = kFixedBytes + library_name.size() + record.name.size();
    for (const Member& member : record.members) {
        size += member.name.size() + 8;
        if (const auto* array = std::get_if<Int32Array>(&member.value)) {
            // The length is capped because write_arrays refuses a longer array, so no memory
            // should be reserved for it.
            size += 16 + 4 * std::min(array->size(), static_cast<std::size_t>(kMaxArrayLength));
        }
    }
    return size;
}

BinaryType binary_type_of(const Value& value) {
    return std::holds_alternative<Int32Array>(value) ? BinaryType::PrimitiveArray : BinaryType::Primitive;
}

// An array reports Int32 here, the type of its elements.
PrimitiveType primitive_type_of(const Value& value) {
    return std::holds_alternative<bool>(value) ? PrimitiveType::Boolean : PrimitiveType::Int32;
}

void write_header(Output& out) {
    out.record(RecordType::SerializedStreamHeader);
    out.int32(kRootId);
    out.int32(kHeaderId);
    out.int32(format::kMajorVersion);
    out.int32(format::kMinorVersion);
}

// The member count and repeated names are checked before the count is written; a name that is too
// long fails only when its turn comes.
std::optional<Error> write_names(Output& out, const ClassRecord& record) {
    if (record.members.size() > static_cast<std::size_t>(kMaxMembers)) {
        return Error{"more than " + std::to_string(kMaxMembers) + " members", out.size()};
    }
    if (const auto repeat = record.first_repeated_name()) {
        return Error{"member " + std::to_string(repeat->later) + " repeats the name of member " +
                         std::to_string(repeat->earlier),
                     out.size()};
    }
    out.int32(static_cast<std::int32_t>(record.members.size()));
    for (const Member& member : record.members) {
        if (auto error = out.string(member.name, "member name")) {
            return error;
        }
    }
    return std::nullopt;
}

// Needs the limits checked by write_names, but cannot fail itself. Both type lists must be
// complete before the first value, because the reader reads them that way.
void write_types_and_values(Output& out, const std::vector<Member>& members) {
    for (const Member& member : members) {
        out.binary_type(binary_type_of(member.value));
    }
    for (const Member& member : members) {
        out.primitive_type(primitive_type_of(member.value));
    }
    out.int32(kLibraryId);
    std::int32_t next_array_id = kFirstArrayId;
    for (const Member& member : members) {
        if (const auto* number = std::get_if<std::int32_t>(&member.value)) {
            out.int32(*number);
        } else if (const auto* flag = std::get_if<bool>(&member.value)) {
            out.byte(*flag ? 1 : 0);
        } else {
            out.record(RecordType::MemberReference);
            // For members Int32, array, Boolean, array the references get ids 3 and 4.
            out.int32(next_array_id++);
        }
    }
}

std::optional<Error> write_arrays(Output& out, const std::vector<Member>& members) {
    // Restarts the numbering of write_types_and_values and must walk the members in the same
    // order, or arrays would bind to the wrong members.
    std::int32_t next_array_id = kFirstArrayId;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const auto* array = std::get_if<Int32Array>(&members[i].value);
        if (array == nullptr) {
            continue;
        }
        // The reference to this array is already in the output by now, which does no harm because
        // write discards everything on an error.
        if (array->size() > static_cast<std::size_t>(kMaxArrayLength)) {
            return Error{"array of member " + std::to_string(i) + " longer than " +
                             std::to_string(kMaxArrayLength) + " elements",
                         out.size()};
        }
        out.record(RecordType::ArraySinglePrimitive);
        out.int32(next_array_id++);
        out.int32(static_cast<std::int32_t>(array->size()));
        out.primitive_type(PrimitiveType::Int32);
        for (std::int32_t element : *array) {
            out.int32(element);
        }
    }
    return std::nullopt;
}

} // namespace

// An early return drops the partial output, so the caller gets either a complete stream or an
// error.
Result<std::vector<std::uint8_t>> write(const ClassRecord& record, std::string_view library_name) {
    Output out(estimated_size(record, library_name));
    write_header(out);
    out.record(RecordType::BinaryLibrary);
    out.int32(kLibraryId);
    if (auto error = out.string(library_name, "library name")) {
        return std::move(*error);
    }
    out.record(RecordType::ClassWithMembersAndTypes);
    out.int32(kRootId);
    if (auto error = out.string(record.name, "class name")) {
        return std::move(*error);
    }
    if (auto error = write_names(out, record)) {
        return std::move(*error);
    }
    write_types_and_values(out, record.members);
    if (auto error = write_arrays(out, record.members)) {
        return std::move(*error);
    }
    out.record(RecordType::MessageEnd);
    return out.take();
}

} // namespace nrbf
