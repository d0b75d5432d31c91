/*
 * Parses a byte string into a Document in one forward pass that stops at the first fault. run
 * chains the steps with &&; they share position_, and a failing step stores its error and returns
 * false, so nothing after it runs. Member types are read before the values and decide how each
 * value is decoded. An array member first leaves only a Reference, which array_record later
 * resolves by id. Counts and lengths are checked against their limits before any memory is sized
 * by them.
 */
#include "nrbf/Reader.h"

#include "nrbf/Format.h"
#include "nrbf/Limits.h"

#include <optional>
#include <utility>
#include <vector>

namespace nrbf {
namespace {

using format::BinaryType;
using format::PrimitiveType;
using format::RecordType;

std::string type_code(std::uint8_t code) {
    return "type " + std::to_string(code);
}

std::string member_label(std::size_t index) {
    return "member " + std::to_string(index);
}

class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> input) : input_(input) {}

    // Moves the result out of the parser, so a Parser serves one run. A document left half filled
    // by a fault is never returned.
    Result<Document> run() {
        std::int32_t root_id = 0;
        if (header(root_id) && library() && class_record(root_id) && arrays_and_end()) {
            return std::move(document_);
        }
        return std::move(error_);
    }

private:
    // A member reference waiting for the array record of its id.
    struct Reference {
        std::int32_t id = 0;
        std::size_t member = 0;
        // Start of the reference record, reported when no array record defines the id.
        std::size_t offset = 0;
        // Set once an array has been stored; another record with the same id is then a duplicate.
        bool bound = false;
    };

    // The constant false lets a check end in "condition || fail(...)" and carries the failure up
    // through the && chains.
    bool fail(std::string what, std::size_t offset) {
        error_ = Error{std::move(what), offset};
        return false;
    }

    // The subtraction cannot wrap, because position_ moves only after a check that the bytes are
    // there.
    std::size_t left() const { return input_.size() - position_; }

    bool need(std::size_t count) { return count <= left() || fail("unexpected end of input", position_); }

    bool byte(std::uint8_t& out) {
        if (!need(1)) {
            return false;
        }
        out = input_[position_++];
        return true;
    }

    // Reads low byte first and does no bounds check: the caller must have made sure that four
    // bytes are left. The bytes 2C 01 00 00 give 300. Collecting the bits unsigned keeps the shift
    // into the top bit well defined.
    std::int32_t take_int32() {
        std::uint32_t bits = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            bits |= static_cast<std::uint32_t>(input_[position_++]) << shift;
        }
        return static_cast<std::int32_t>(bits);
    }

    bool int32(std::int32_t& out) {
        if (!need(4)) {
            return false;
        }
        out = take_int32();
        return true;
    }

    // Decodes the length prefix, then copies that many bytes as they stand, without checking their
    // encoding. The prefix AC 02 gives 0x2C + (2 << 7) = 300. Faults of the length are reported at
    // the start of the prefix.
    bool string(std::string& out) {
        const std::size_t at = position_;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t part = 0;
            if (!byte(part)) {
                return false;
            }
            const bool last_allowed = i == format::kMaxLengthPrefixBytes - 1;
            if (last_allowed && (part & 0x80) != 0) {
                return fail("string length prefix longer than 5 bytes", at);
            }
            // The fifth group lands at bit 28, where an Int32 has three bits left below its sign,
            // so 0x07 is the largest part that fits. The check above has already refused a
            // continuation bit here, which ends the loop after five bytes at the latest.
            if (last_allowed && part > 0x07) {
                return fail("string length prefix exceeds Int32", at);
            }
            length |= static_cast<std::uint32_t>(part & 0x7F) << (7 * i);
            if ((part & 0x80) == 0) {
                break;
            }
        }
        // Both length checks come before the copy, so a huge claimed length allocates nothing.
        if (length > kMaxStringBytes) {
            return fail("string of " + std::to_string(length) + " bytes exceeds the limit of " +
                            std::to_string(kMaxStringBytes),
                        at);
        }
        if (length > left()) {
            return fail("string of " + std::to_string(length) + " bytes runs past end of input", at);
        }
        const auto* start = reinterpret_cast<const char*>(input_.data() + position_);
        out.assign(start, length);
        position_ += length;
        return true;
    }

    // Consumes the type byte; a mismatch is reported at that byte and names both codes.
    bool expect_record(RecordType expected, const char* name) {
        const std::size_t at = position_;
        std::uint8_t code = 0;
        if (!byte(code)) {
            return false;
        }
        if (code != static_cast<std::uint8_t>(expected)) {
            return fail(std::string("expected ") + name + " (" +
                            type_code(static_cast<std::uint8_t>(expected)) + "), found " + type_code(code),
                        at);
        }
        return true;
    }

    // Zero and negative ids are refused, so the initial 0 of library_id_ and class_id_ never
    // equals an id accepted here.
    bool positive_id(std::int32_t& out, const char* kind) {
        const std::size_t at = position_;
        if (!int32(out)) {
            return false;
        }
        return out > 0 || fail(std::string("invalid ") + kind + " id " + std::to_string(out), at);
    }

    // Hands the root id on for the class record to match. The header id is read only to move past
    // it; its value is not checked.
    bool header(std::int32_t& root_id) {
        std::int32_t header_id = 0;
        std::int32_t major = 0;
        std::int32_t minor = 0;
        if (!expect_record(RecordType::SerializedStreamHeader, "stream header") ||
            !positive_id(root_id, "root") || !int32(header_id)) {
            return false;
        }
        // A version fault points at the major number even when only the minor one differs.
        const std::size_t version_at = position_;
        if (!int32(major) || !int32(minor)) {
            return false;
        }
        if (major != format::kMajorVersion || minor != format::kMinorVersion) {
            return fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor),
                        version_at);
        }
        return true;
    }

    bool library() {
        return expect_record(RecordType::BinaryLibrary, "library record") &&
               positive_id(library_id_, "library") && string(document_.library_name);
    }

    bool class_record(std::int32_t root_id) {
        if (!expect_record(RecordType::ClassWithMembersAndTypes, "class record with members and types")) {
            return false;
        }
        const std::size_t id_at = position_;
        if (!positive_id(class_id_, "object")) {
            return false;
        }
        // The class record is the only object that can be the root. Its id is kept so that member
        // references and array records using it can be refused.
        if (class_id_ != root_id) {
            return fail("class object id " + std::to_string(class_id_) + " is not the root id " +
                            std::to_string(root_id),
                        id_at);
        }
        // The order of these calls is the order of the fields in the stream. The values carry no
        // type of their own, so member_types has to run before member_values.
        return string(document_.record.name) && member_names() && member_types() && class_library() &&
               member_values();
    }

    bool member_names() {
        const std::size_t at = position_;
        std::int32_t count = 0;
        if (!int32(count)) {
            return false;
        }
        // A negative count must be caught before the conversion to size_t, which would turn -1
        // into a huge number.
        if (count < 0) {
            return fail("negative member count " + std::to_string(count), at);
        }
        if (count > kMaxMembers) {
            return fail("member count " + std::to_string(count) + " exceeds the limit of " +
                            std::to_string(kMaxMembers),
                        at);
        }
        auto& members = document_.record.members;
        members.resize(static_cast<std::size_t>(count));
        // Repeats are looked for only after all names are read, so the offsets are kept to point
        // at the later name. For names a, b, a the error says that member 2 repeats member 0, at
        // the offset of the third name.
        std::vector<std::size_t> name_offsets(members.size());
        for (std::size_t i = 0; i < members.size(); ++i) {
            name_offsets[i] = position_;
            if (!string(members[i].name)) {
                return false;
            }
        }
        if (const auto repeat = document_.record.first_repeated_name()) {
            return fail(member_label(repeat->later) + " repeats the name of " + member_label(repeat->earlier),
                        name_offsets[repeat->later]);
        }
        return true;
    }

    // Member types become the placeholder value of each member, filled by member_values and the arrays.
    bool member_types() {
        auto& members = document_.record.members;
        // The stream lists the binary types of all members first and their primitive types
        // afterwards, so the first loop has to remember its results for the second.
        std::vector<BinaryType> kinds(members.size());
        for (std::size_t i = 0; i < members.size(); ++i) {
            const std::size_t at = position_;
            std::uint8_t code = 0;
            if (!byte(code)) {
                return false;
            }
            // The enum has a fixed underlying type, so an unknown code survives the cast and is
            // refused by the comparison.
            kinds[i] = static_cast<BinaryType>(code);
            if (kinds[i] != BinaryType::Primitive && kinds[i] != BinaryType::PrimitiveArray) {
                return fail("unsupported member type " + std::to_string(code) + " of " + member_label(i), at);
            }
        }
        for (std::size_t i = 0; i < members.size(); ++i) {
            const std::size_t at = position_;
            std::uint8_t code = 0;
            if (!byte(code)) {
                return false;
            }
            const auto primitive = static_cast<PrimitiveType>(code);
            // The exact type assigned here selects the variant alternative, and member_values
            // branches on it. An array of Boolean matches no branch and is refused.
            if (kinds[i] == BinaryType::PrimitiveArray && primitive == PrimitiveType::Int32) {
                members[i].value = Int32Array{};
            } else if (kinds[i] == BinaryType::Primitive && primitive == PrimitiveType::Int32) {
                members[i].value = std::int32_t{0};
            } else if (kinds[i] == BinaryType::Primitive && primitive == PrimitiveType::Boolean) {
                members[i].value = false;
            } else {
                return fail("unsupported primitive type " + std::to_string(code) + " of " + member_label(i),
                            at);
            }
        }
        return true;
    }

    // One library record is read per stream, so its id is the only one the class can name.
    bool class_library() {
        const std::size_t at = position_;
        std::int32_t id = 0;
        if (!int32(id)) {
            return false;
        }
        return id == library_id_ ||
               fail("class names library id " + std::to_string(id) + ", which is not defined", at);
    }

    // The alternative held by each member tells how much to read: four bytes for Int32, one for
    // Boolean, and for an array a five-byte reference record, one type byte and a four-byte id.
    bool member_values() {
        auto& members = document_.record.members;
        for (std::size_t i = 0; i < members.size(); ++i) {
            Value& value = members[i].value;
            if (auto* number = std::get_if<std::int32_t>(&value)) {
                if (!int32(*number)) {
                    return false;
                }
            } else if (auto* flag = std::get_if<bool>(&value)) {
                if (!boolean(*flag)) {
                    return false;
                }
            } else if (!member_reference(i)) {
                return false;
            }
        }
        return true;
    }

    bool boolean(bool& out) {
        const std::size_t at = position_;
        std::uint8_t code = 0;
        if (!byte(code)) {
            return false;
        }
        // A byte such as 2 is refused instead of being read as true.
        if (code > 1) {
            return fail("boolean value " + std::to_string(code) + " is neither 0 nor 1", at);
        }
        out = code == 1;
        return true;
    }

    // Notes which member waits for the id; its value stays an empty array until array_record
    // replaces it. An id may be referenced once, so no two members can share an array.
    bool member_reference(std::size_t member) {
        const std::size_t at = position_;
        std::int32_t id = 0;
        if (!expect_record(RecordType::MemberReference, "member reference") || !positive_id(id, "object")) {
            return false;
        }
        // The id starts right after the one-byte record type.
        const std::size_t id_at = at + 1;
        if (id == class_id_) {
            return fail(member_label(member) + " refers to the class record, not an array", id_at);
        }
        if (find_reference(id) != nullptr) {
            return fail("object id " + std::to_string(id) + " is referenced twice", id_at);
        }
        references_.push_back(Reference{id, member, at});
        return true;
    }

    // The pointer stays valid only while references_ does not grow. array_record may use it
    // because member_values has added every reference by then.
    Reference* find_reference(std::int32_t id) {
        for (Reference& reference : references_) {
            if (reference.id == id) {
                return &reference;
            }
        }
        return nullptr;
    }

    // Every array record binds one pending reference, so this loop ends after at most one record per member.
    bool arrays_and_end() {
        for (;;) {
            const std::size_t at = position_;
            std::uint8_t code = 0;
            if (!byte(code)) {
                return false;
            }
            if (code == static_cast<std::uint8_t>(RecordType::MessageEnd)) {
                // Unresolved references are reported before trailing bytes.
                return all_bound() && nothing_after_end();
            }
            if (code != static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive)) {
                return fail("unsupported record " + type_code(code), at);
            }
            if (!array_record()) {
                return false;
            }
        }
    }

    // Starts at the id, since the loop in arrays_and_end has already consumed the type byte.
    bool array_record() {
        const std::size_t id_at = position_;
        std::int32_t id = 0;
        if (!positive_id(id, "object")) {
            return false;
        }
        Reference* reference = find_reference(id);
        // This test comes before the null check because the class id is never in references_ and
        // would otherwise be reported as unreferenced instead of duplicate.
        if (id == class_id_ || (reference != nullptr && reference->bound)) {
            return fail("duplicate object id " + std::to_string(id), id_at);
        }
        if (reference == nullptr) {
            return fail("array id " + std::to_string(id) + " is not referenced by any member", id_at);
        }
        const std::size_t length_at = position_;
        std::int32_t length = 0;
        if (!int32(length)) {
            return false;
        }
        if (length < 0) {
            return fail("negative array length " + std::to_string(length), length_at);
        }
        if (length > kMaxArrayLength) {
            return fail("array length " + std::to_string(length) + " exceeds the limit of " +
                            std::to_string(kMaxArrayLength),
                        length_at);
        }
        const std::size_t type_at = position_;
        std::uint8_t code = 0;
        if (!byte(code)) {
            return false;
        }
        if (code != static_cast<std::uint8_t>(PrimitiveType::Int32)) {
            return fail("unsupported array element type " + std::to_string(code), type_at);
        }
        const auto count = static_cast<std::size_t>(length);
        // Dividing the remaining bytes avoids an overflowing product and refuses the array before
        // its memory is allocated. With 10 bytes left, 10 / 4 allows 2 elements, so a length of 3
        // fails. The check also covers every take_int32 call below.
        if (count > left() / 4) {
            return fail("array of " + std::to_string(length) + " elements runs past end of input", length_at);
        }
        Int32Array elements(count);
        for (std::int32_t& element : elements) {
            element = take_int32();
        }
        document_.record.members[reference->member].value = std::move(elements);
        reference->bound = true;
        return true;
    }

    // References were added in member order, so the first member without its array is the one
    // reported.
    bool all_bound() {
        for (const Reference& reference : references_) {
            if (!reference.bound) {
                return fail(member_label(reference.member) + " refers to object id " +
                                std::to_string(reference.id) + ", which is never defined",
                            reference.offset);
            }
        }
        return true;
    }

    // position_ is just past the end record here, so the error points at the first extra byte.
    bool nothing_after_end() {
        return left() == 0 ||
               fail(std::to_string(left()) + " trailing bytes after the message end", position_);
    }

    // A view, not a copy: the input must stay alive while the parser runs.
    std::span<const std::uint8_t> input_;
    std::size_t position_ = 0;
    Error error_;
    Document document_;
    std::int32_t library_id_ = 0;
    std::int32_t class_id_ = 0;
    // At most one entry per array member, so the member limit also bounds the linear searches.
    std::vector<Reference> references_;
};

} // namespace

// The Document owns its strings and arrays, so the input may be released once this returns.
Result<Document> read(std::span<const std::uint8_t> bytes) {
    return Parser(bytes).run();
}

} // namespace nrbf
