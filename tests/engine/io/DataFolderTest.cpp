/*
 * Tests DataFolder against a real temporary folder, built anew in each test. Bytes written under a
 * plain file name must come back unchanged, and names that could lead elsewhere must be refused by
 * each operation tried. The two helpers turn text into the byte vectors the folder works with and
 * back again, and failures are judged by a false result plus the text left in the error string.
 */
#include "engine/io/DataFolder.h"

#include "tests/support/TempFolder.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using engine::DataFolder;
using test_support::TempFolder;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes_of(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

std::string text_of(const std::optional<Bytes>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

} // namespace

TEST(DataFolder, RefusesNamesThatAreNotPlainFileNames) {
    using namespace std::string_view_literals;
    // The data folder sits one level below the temporary one, so "../escape" would land at a place
    // this test can look at afterwards.
    TempFolder temp;
    DataFolder data(temp.path() / "data");
    std::string error;
    ASSERT_TRUE(data.write_atomic("good", bytes_of("kept"), error)) << error;

    // The sv suffix keeps the full length: "nul\0inside" stays 10 characters, where a plain C
    // string would end at "nul" and be an acceptable name.
    for (const std::string_view name :
         {""sv, "."sv, ".."sv, "../escape"sv, "sub/file"sv, "/etc/passwd"sv, "dir/"sv, "nul\0inside"sv}) {
        SCOPED_TRACE(std::string(name));
        EXPECT_TRUE(data.file(name).empty());
        // Cleared so that "refused" must come from this write and not from the previous name.
        error.clear();
        EXPECT_FALSE(data.write_atomic(name, bytes_of("x"), error));
        EXPECT_NE(error.find("refused"), std::string::npos) << error;
        EXPECT_FALSE(data.read(name, error));
        EXPECT_FALSE(data.exists(name));
        EXPECT_FALSE(data.append_line(name, "{}", error));
        EXPECT_FALSE(data.move_aside("good", name, error));
        EXPECT_FALSE(data.move_aside(name, "good", error));
    }
    // Neither refused move may have taken "good" away or replaced its content.
    EXPECT_EQ(text_of(data.read("good", error)), "kept");
    EXPECT_FALSE(fs::exists(temp.path() / "escape"));
}

TEST(DataFolder, AcceptsAnyOtherNameInsideTheFolder) {
    TempFolder temp;
    DataFolder data(temp.path() / "nested" / "data"); // parents created too
    ASSERT_TRUE(fs::is_directory(data.root()));
    for (const std::string_view name :
         {"Velmora.dat", ".hidden", "...", "with space", "имя.json", "back\\slash"}) {
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(data.file(name), data.root() / name);
        std::string error;
        // The name doubles as the content, so a read that reached another name's file would show
        // up.
        ASSERT_TRUE(data.write_atomic(name, bytes_of(name), error)) << error;
        EXPECT_TRUE(data.exists(name));
        EXPECT_EQ(text_of(data.read(name, error)), name);
    }
}

TEST(DataFolder, ReadOfAMissingFileSaysWhy) {
    TempFolder temp;
    DataFolder data(temp.path());
    std::string error;
    EXPECT_FALSE(data.read("absent", error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_FALSE(data.exists("absent"));
}

TEST(DataFolder, MoveAsideKeepsOnlyTheNewestCopy) {
    TempFolder temp;
    DataFolder data(temp.path());
    std::string error;
    // The second pass moves onto a copy that already exists, which must be replaced.
    for (const std::string_view content : {"first", "second"}) {
        ASSERT_TRUE(data.write_atomic("Velmora.dat", bytes_of(content), error)) << error;
        ASSERT_TRUE(data.move_aside("Velmora.dat", "Velmora.dat.bad", error)) << error;
        EXPECT_FALSE(data.exists("Velmora.dat"));
        EXPECT_EQ(text_of(data.read("Velmora.dat.bad", error)), content);
    }
    // The source is gone by now; the failed move must leave the earlier copy as it was.
    EXPECT_FALSE(data.move_aside("Velmora.dat", "Velmora.dat.bad", error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_EQ(text_of(data.read("Velmora.dat.bad", error)), "second");
}

TEST(DataFolder, AppendLineWritesOneRecordPerLine) {
    TempFolder temp;
    DataFolder data(temp.path());
    std::string error;
    for (const std::string_view line : {R"({"event":"a"})", R"({"event":"b"})"}) {
        ASSERT_TRUE(data.append_line("events.jsonl", line, error)) << error;
    }
    // A line break inside a record would split it in two, so such a line is refused whole; the
    // exact comparison below shows that no part of it was written.
    for (const std::string_view forged : {"{}\n{\"event\":\"forged\"}", "{}\r"}) {
        EXPECT_FALSE(data.append_line("events.jsonl", forged, error));
    }
    EXPECT_EQ(text_of(data.read("events.jsonl", error)), "{\"event\":\"a\"}\n{\"event\":\"b\"}\n");
}
