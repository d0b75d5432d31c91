/*
 * Checks that the writer and the reader agree on one binary format. Records go through
 * nrbf::write, and the bytes are compared with golden files or handed to nrbf::read and compared
 * as a whole document. Limits are tested from both sides: values exactly at a limit must survive
 * the round trip, values one past it must be refused with an error. The tables hold one case per
 * row, and a row's label appears in any failure through SCOPED_TRACE.
 */
#include "nrbf/Writer.h"

#include "nrbf/Limits.h"
#include "nrbf/Reader.h"
#include "tests/nrbf/Golden.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using nrbf::ClassRecord;
using nrbf::Int32Array;
using nrbf_test::kLibraryName;

// Cycles through the three member kinds, so a large record mixes them: m0 is the int 0, m1 the
// bool false, m2 an array of two -1s, m3 the int 3, m4 the bool true. The names are all different,
// so the duplicate-name rule cannot interfere when the member count is under test.
ClassRecord many_members(std::size_t count) {
    ClassRecord record{"Many", {}};
    for (std::size_t i = 0; i < count; ++i) {
        nrbf::Value value = static_cast<std::int32_t>(i);
        if (i % 3 == 1) {
            value = i % 2 == 0;
        } else if (i % 3 == 2) {
            value = Int32Array(i, -1);
        }
        record.members.push_back({"m" + std::to_string(i), value});
    }
    return record;
}

TEST(WriterTest, ReproducesEveryGoldenFileByteForByte) {
    for (const char* name : nrbf_test::kGoldenNames) {
        SCOPED_TRACE(name);
        const auto expected = nrbf_test::golden_bytes(name);
        // Stops here when there are no expected bytes, before the writer's output is compared with
        // nothing.
        ASSERT_FALSE(expected.empty());
        const auto written = nrbf::write(nrbf_test::golden_record(name), kLibraryName);
        // The text after << is evaluated only when the assertion fails, so error() is dereferenced
        // only when there is no value.
        ASSERT_NE(written.value(), nullptr) << written.error()->what;
        EXPECT_EQ(*written.value(), expected);
    }
}

struct RoundTrip {
    const char* label;
    ClassRecord record;
    std::string library_name;
    // the library name's length prefix, where a row checks it
    std::vector<std::uint8_t> name_prefix = {};
};

// The library name's prefix follows the header and the library record's type and id.
constexpr std::size_t kLibraryNameAt = 22;

// Length prefixes carry seven bits per byte, lowest group first, with the high bit set when
// another byte follows. So 127 fits in 7F, 128 becomes 80 01 and 129 becomes 81 01.
TEST(WriterTest, WhatItWritesReadsBackUnderAnyLibraryName) {
    const std::string long_name(nrbf::kMaxStringBytes, 'n');
    const RoundTrip cases[] = {
        {"other library", nrbf_test::golden_record("progress"),
         "Other.Module, Version=1.2.3.4, Culture=neutral, PublicKeyToken=0123456789abcdef"},
        {"empty library name", nrbf_test::golden_record("fresh"), ""},
        {"longest one-byte length prefix",
         nrbf_test::golden_record("resized"),
         std::string(127, 'L'),
         {0x7F}},
        {"shortest two-byte length prefix",
         nrbf_test::golden_record("resized"),
         std::string(128, 'L'),
         {0x80, 0x01}},
        {"two-byte length prefix past 128",
         nrbf_test::golden_record("resized"),
         std::string(129, 'L'),
         {0x81, 0x01}},
        {"two-byte length prefix", nrbf_test::golden_record("resized"), std::string(200, 'L')},
        {"names at the string limit", ClassRecord{long_name, {{long_name, true}}}, long_name},
        {"no members", ClassRecord{"Empty", {}}, std::string(kLibraryName)},
        {"empty array and extreme ints",
         ClassRecord{"Edges",
                     {{"a", Int32Array{}},
                      {"min", std::numeric_limits<std::int32_t>::min()},
                      {"b", Int32Array{std::numeric_limits<std::int32_t>::max(), -1}},
                      {"f", false}}},
         "L"},
        {"member limit", many_members(nrbf::kMaxMembers), "L"},
        {"array at the length limit", ClassRecord{"Big", {{"a", Int32Array(nrbf::kMaxArrayLength, 7)}}}, "L"},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.label);
        const auto written = nrbf::write(c.record, c.library_name);
        ASSERT_NE(written.value(), nullptr) << written.error()->what;
        // Rows that leave name_prefix empty skip the byte check and rely on the round trip alone.
        if (!c.name_prefix.empty()) {
            const std::vector<std::uint8_t>& bytes = *written.value();
            const auto prefix = bytes.begin() + kLibraryNameAt;
            EXPECT_EQ(std::vector<std::uint8_t>(prefix, prefix + std::ssize(c.name_prefix)), c.name_prefix);
            // Catches a prefix that is longer than expected. It works because the rows with a
            // prefix use names made only of L.
            EXPECT_EQ(prefix[std::ssize(c.name_prefix)], 'L') << "the name starts right after its prefix";
        }
        const auto read = nrbf::read(*written.value());
        ASSERT_NE(read.value(), nullptr) << read.error()->what << " at " << read.error()->offset;
        EXPECT_EQ(read.value()->record, c.record);
        EXPECT_EQ(read.value()->library_name, c.library_name);
    }
}

struct Refusal {
    const char* label;
    ClassRecord record;
    std::string library_name;
    std::string what;
};

// Each row breaks one rule. The reported member positions count from 0, so in a, b, a it is member
// 2 that repeats member 0.
TEST(WriterTest, RefusesWhatTheReaderWouldRefuse) {
    const std::string too_long(nrbf::kMaxStringBytes + 1, 'x');
    const Refusal cases[] = {
        {"library name", ClassRecord{"C", {}}, too_long, "library name longer than"},
        {"class name", ClassRecord{too_long, {}}, "L", "class name longer than"},
        {"member name", ClassRecord{"C", {{"a", 1}, {too_long, 2}}}, "L", "member name longer than"},
        {"too many members", many_members(nrbf::kMaxMembers + 1), "L", "more than 256 members"},
        {"repeated name", ClassRecord{"C", {{"a", 1}, {"b", true}, {"a", 2}}}, "L",
         "member 2 repeats the name of member 0"},
        {"array too long", ClassRecord{"C", {{"a", Int32Array(nrbf::kMaxArrayLength + 1)}}}, "L",
         "array of member 0 longer than"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.label);
        const auto written = nrbf::write(c.record, c.library_name);
        // Must come first and stop the test, because the checks below read the error's text.
        ASSERT_NE(written.error(), nullptr);
        EXPECT_EQ(written.value(), nullptr);
        // Matches a fragment, so the rest of the wording may change without breaking the row.
        EXPECT_NE(written.error()->what.find(c.what), std::string::npos) << written.error()->what;
    }
}

} // namespace
