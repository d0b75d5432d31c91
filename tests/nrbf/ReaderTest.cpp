/*
 * Runs nrbf::read on the reference saves, on cut-off and damaged copies of one, and on a copy with
 * two references swapped. A result gives either a value or an error, the other being null, so each
 * test checks the pointer before using it. An error carries a text and a byte offset, and the
 * damage cases check both. Their patches are tied to the exact layout of fresh.dat and have to be
 * worked out again if that file changes.
 */
#include "nrbf/Reader.h"

#include "tests/nrbf/Golden.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ReaderTest, ReadsEveryGoldenFile) {
    for (const char* name : nrbf_test::kGoldenNames) {
        SCOPED_TRACE(name);
        const auto read = nrbf::read(nrbf_test::golden_bytes(name));
        // The streamed message is evaluated only when the assertion fails, so error() is
        // dereferenced only when there is no value.
        ASSERT_NE(read.value(), nullptr) << read.error()->what << " at " << read.error()->offset;
        const auto expected = nrbf_test::golden_record(name);
        // Pins the size of the reference record, so the comparison below is known to cover 30
        // members.
        ASSERT_EQ(expected.members.size(), 30u);
        EXPECT_EQ(read.value()->record, expected);
        EXPECT_EQ(read.value()->library_name, nrbf_test::kLibraryName);
    }
}

TEST(ReaderTest, LookupFindsMembersByNameAndKind) {
    const auto read = nrbf::read(nrbf_test::golden_bytes("progress"));
    ASSERT_NE(read.value(), nullptr);
    const nrbf::ClassRecord& record = read.value()->record;
    ASSERT_NE(record.get<std::int32_t>("t_C"), nullptr);
    EXPECT_EQ(*record.get<std::int32_t>("t_C"), 123456);
    ASSERT_NE(record.get<bool>("isa"), nullptr);
    EXPECT_TRUE(*record.get<bool>("isa"));
    ASSERT_NE(record.get<nrbf::Int32Array>("lev"), nullptr);
    EXPECT_EQ(record.get<nrbf::Int32Array>("lev")->size(), 15u);
    // A member of another kind gives null just as a missing name does: t_C holds an Int32 and is
    // not converted to bool.
    EXPECT_EQ(record.get<bool>("t_C"), nullptr);
    EXPECT_EQ(record.get<std::int32_t>("missing"), nullptr);
}

TEST(ReaderTest, EveryTruncationIsAnErrorWithinTheBytesGiven) {
    const Bytes whole = nrbf_test::golden_bytes("fresh");
    ASSERT_FALSE(whole.empty());
    // Covers each length from 0 to one byte short of the whole. An offset equal to size is
    // allowed, since it points at the end of the input.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        const auto read = nrbf::read(std::span(whole.data(), size));
        ASSERT_NE(read.error(), nullptr);
        EXPECT_LE(read.error()->offset, size) << read.error()->what;
    }
}

// Offsets in fresh.dat: header 0, library 0x11 (name prefix 0x16), class 0x55 (member count 0x72, member
// names from 0x76, types 0xf5, primitive types 0x113, library id 0x131, values 0x135: references at 0x135,
// 0x13a, 0x13f, bools at 0x1a8), array records 0x1aa (length 0x1af), 0x1dc, 0x222, message end 0x2a8.
struct Damage {
    const char* label;
    std::size_t offset;
    // Bytes removed at `offset` before `insert` goes in. The lengths may differ: the 6-byte length
    // prefix replaces 1 byte and moves the rest of the file by 5. Zero makes a pure insertion.
    std::size_t erase;
    Bytes insert;
    // A part of the error text, looked up as a substring.
    std::string what;
    // Where the reader must place the fault, which can lie before the patch. Removing 0x86 bytes
    // at 0x222 cuts out the third array up to the message end, and the error points back to 0x13f,
    // the reference left without a target.
    std::size_t error_offset;
};

TEST(ReaderTest, DamagedInputGivesAClearErrorAtTheFault) {
    // Length prefixes carry 7 bits per byte, lowest first. {0xff, 0x0f} is 127 + 15 * 128 = 2047,
    // under the limit of 4096 but longer than the file; {0x81, 0x20} is 1 + 32 * 128 = 4097, one
    // over the limit. Int32 values are little-endian: the array length {0xff, 0xff, 0x00, 0x00} is
    // 65535, which passes the limit and fails on the bytes left, while {0xff, 0xff, 0xff, 0x7f}
    // already fails on the limit.
    const Damage cases[] = {
        {"not a stream header", 0x00, 1, {0x05}, "expected stream header", 0x00},
        {"root id zero", 0x01, 4, {0, 0, 0, 0}, "invalid root id 0", 0x01},
        {"version 2.0", 0x09, 1, {0x02}, "unsupported format version 2.0", 0x09},
        {"library record replaced",
         0x11,
         1,
         {0x0d},
         "expected library record (type 12), found type 13",
         0x11},
        {"library id negative", 0x12, 4, {0xff, 0xff, 0xff, 0xff}, "invalid library id -1", 0x12},
        {"string past the end", 0x16, 1, {0xff, 0x0f}, "runs past end of input", 0x16},
        {"string over the limit", 0x16, 1, {0x81, 0x20}, "exceeds the limit of 4096", 0x16},
        {"length prefix of 6 bytes",
         0x16,
         1,
         {0x80, 0x80, 0x80, 0x80, 0x80, 0x00},
         "longer than 5 bytes",
         0x16},
        {"length prefix overflow", 0x16, 1, {0xff, 0xff, 0xff, 0xff, 0x08}, "exceeds Int32", 0x16},
        {"system class record", 0x55, 1, {0x04}, "expected class record with members and types", 0x55},
        {"class is not the root", 0x56, 1, {0x07}, "is not the root id 1", 0x56},
        {"negative member count", 0x72, 4, {0xff, 0xff, 0xff, 0xff}, "negative member count -1", 0x72},
        {"member count over the limit", 0x72, 4, {0xff, 0xff, 0xff, 0x7f}, "exceeds the limit of 256", 0x72},
        {"repeated member name", 0x87, 1, {'1'}, "member 4 repeats the name of member 3", 0x84},
        {"object member", 0xf5, 1, {0x02}, "unsupported member type 2 of member 0", 0xf5},
        {"unknown member type", 0xf8, 1, {0x09}, "unsupported member type 9 of member 3", 0xf8},
        {"boolean array", 0x113, 1, {0x01}, "unsupported primitive type 1 of member 0", 0x113},
        {"Int64 member", 0x116, 1, {0x09}, "unsupported primitive type 9 of member 3", 0x116},
        {"undefined library", 0x131, 1, {0x07}, "library id 7, which is not defined", 0x131},
        {"null instead of a reference",
         0x135,
         1,
         {0x0a},
         "expected member reference (type 9), found type 10",
         0x135},
        {"reference to the class", 0x136, 1, {0x01}, "refers to the class record", 0x136},
        {"negative reference", 0x136, 4, {0xff, 0xff, 0xff, 0xff}, "invalid object id -1", 0x136},
        {"id referenced twice", 0x13b, 1, {0x03}, "object id 3 is referenced twice", 0x13b},
        {"boolean of 2", 0x1a8, 1, {0x02}, "boolean value 2", 0x1a8},
        {"unsupported array record", 0x1aa, 1, {0x10}, "unsupported record type 16", 0x1aa},
        {"unreferenced array", 0x1ab, 1, {0x09}, "array id 9 is not referenced", 0x1ab},
        {"duplicate array id", 0x1dd, 1, {0x03}, "duplicate object id 3", 0x1dd},
        {"array id of the class", 0x1dd, 1, {0x01}, "duplicate object id 1", 0x1dd},
        {"negative array length", 0x1af, 4, {0xff, 0xff, 0xff, 0xff}, "negative array length -1", 0x1af},
        {"array past the end", 0x1af, 4, {0xff, 0xff, 0x00, 0x00}, "65535 elements runs past end", 0x1af},
        {"array over the limit", 0x1af, 4, {0xff, 0xff, 0xff, 0x7f}, "exceeds the limit of 1048576", 0x1af},
        {"Boolean elements", 0x1b3, 1, {0x01}, "unsupported array element type 1", 0x1b3},
        {"dangling reference",
         0x222,
         0x86,
         {},
         "member 2 refers to object id 5, which is never defined",
         0x13f},
        {"trailing byte", 0x2a9, 0, {0x00}, "1 trailing bytes after the message end", 0x2a9},
    };
    const Bytes fresh = nrbf_test::golden_bytes("fresh");
    // The offsets above hold only for this file of 0x2a9 = 681 bytes, so another size stops the
    // test before any case runs.
    ASSERT_EQ(fresh.size(), 0x2a9u);
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.label);
        Bytes damaged = fresh;
        // For the trailing byte this is end(), where erasing an empty range is valid and the
        // insertion appends.
        const auto at = damaged.begin() + static_cast<std::ptrdiff_t>(c.offset);
        // erase() invalidates `at` and returns the position after the removed bytes, so the new
        // bytes land exactly at the case's offset.
        damaged.insert(damaged.erase(at, at + static_cast<std::ptrdiff_t>(c.erase)), c.insert.begin(),
                       c.insert.end());
        const auto read = nrbf::read(damaged);
        ASSERT_NE(read.error(), nullptr);
        EXPECT_NE(read.error()->what.find(c.what), std::string::npos) << read.error()->what;
        EXPECT_EQ(read.error()->offset, c.error_offset) << read.error()->what;
    }
}

TEST(ReaderTest, ArraysBindToMembersByIdNotByOrder) {
    Bytes swapped = nrbf_test::golden_bytes("progress");
    // The offsets are listed for fresh.dat, so the equal size is checked before they are used on
    // this file.
    ASSERT_EQ(swapped.size(), 0x2a9u);
    // Each write changes the low byte of the object id that follows a reference's type byte, at
    // 0x135 and 0x13f. Both are swapped together, because an id referenced twice is an error.
    swapped[0x136] = 5; // _p now names the third array record, PD the first
    swapped[0x140] = 3;
    const auto read = nrbf::read(swapped);
    ASSERT_NE(read.value(), nullptr) << read.error()->what;
    const auto golden = nrbf_test::golden_record("progress");
    // The array records have not moved, so a reader that matched them by position would still give
    // _p its own array.
    EXPECT_EQ(*read.value()->record.get<nrbf::Int32Array>("_p"), *golden.get<nrbf::Int32Array>("PD"));
    EXPECT_EQ(*read.value()->record.get<nrbf::Int32Array>("PD"), *golden.get<nrbf::Int32Array>("_p"));
}

} // namespace
