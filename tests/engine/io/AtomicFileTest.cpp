/*
 * Runs atomic_replace on real folders and checks what a reader finds afterwards: the new content
 * whole, or the old content untouched. Leftovers are counted with the engine's own
 * is_stale_temporary, so the count follows the same naming rule as the clean-up. Two tests write
 * in a child process, because one lowers a process-wide limit and the other ends in a kill; the
 * parent then inspects the same folder. The kill test writes numbered versions that can be rebuilt
 * from their number, so the parent need not know which write came last.
 */
#include "engine/io/AtomicFile.h"

#include "engine/core/RandomSource.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace fs = std::filesystem;
using engine::atomic_replace;
using test_support::TempFolder;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes_of(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// A file that cannot be opened gives an empty result, the same as an empty file.
Bytes read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporaries atomic_replace left in a folder.
std::size_t temporaries_in(const fs::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        count += engine::is_stale_temporary(entry.path().filename().string()) ? 1 : 0;
    }
    return count;
}

// Version n: its number in the first 4 bytes, then a pattern of n, with a length that differs between
// versions, so that any mix of two versions or a cut-short one is told apart from a whole one.
Bytes version(std::uint32_t n) {
    // Lengths run from 4096 to 64095: version 0 has 4096 bytes, version 1 has 12015. The product
    // wraps for large n, which is well defined for unsigned numbers and gives the same length on
    // each call.
    Bytes bytes(4096 + (n * 7919u) % 60000u);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] =
            static_cast<std::uint8_t>(i < 4 ? n >> (8 * i) : (static_cast<std::size_t>(n) * 31u + i) % 251u);
    }
    return bytes;
}

bool is_whole_version(const Bytes& bytes) {
    // An empty or missing target ends here, before the number is read from bytes that are not
    // there.
    if (bytes.size() < 4) {
        return false;
    }
    // Rebuilds n low byte first, as version() stored it. The top byte is cast before its shift,
    // since shifting it as an int could reach the sign bit.
    const std::uint32_t n =
        bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return bytes == version(n);
}

} // namespace

TEST(AtomicFile, ReplacesOrCreatesTheTargetAndLeavesNoTemporary) {
    TempFolder folder;
    const fs::path target = folder.path() / "save.dat";
    std::string error;
    // The order covers creating the file, replacing it with something longer, then cutting it to
    // nothing.
    for (const Bytes& content : {bytes_of("first"), bytes_of("second, longer content"), Bytes{}}) {
        ASSERT_TRUE(atomic_replace(target, content, error)) << error;
        EXPECT_EQ(read_all(target), content);
        EXPECT_EQ(temporaries_in(folder.path()), 0u);
    }
    // What stands at a name another writer might use is no obstacle.
    fs::create_directories(folder.path() / "save.dat.tmp" / "inside");
    ASSERT_TRUE(atomic_replace(target, bytes_of("past a folder"), error)) << error;
    EXPECT_EQ(read_all(target), bytes_of("past a folder"));
}

// A launch clears what killed writes left, and nothing else.
TEST(AtomicFile, StaleTemporariesAreRemovedAndOtherFilesKept) {
    TempFolder folder;
    // Only the first two end in ".tmp-" and exactly six characters; "short" has five and "abcdefg"
    // seven, so they must stay.
    for (const char* name : {"save.dat.tmp-a1B2c3", "prefs.json.tmp-zzzzzz", "save.dat", "save.dat.tmp",
                             "save.dat.tmp-short", "notes.tmp-abcdefg"}) {
        std::ofstream(folder.path() / name) << "x";
    }
    // Its name does fit the pattern, with six letters after the dash, so it is kept only because
    // it is a folder.
    fs::create_directory(folder.path() / "kept.tmp-folder");
    engine::remove_stale_temporaries(folder.path());
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        left.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"kept.tmp-folder", "notes.tmp-abcdefg", "save.dat",
                                              "save.dat.tmp", "save.dat.tmp-short"}));
}

TEST(AtomicFile, FailureLeavesTheOldTargetAndSaysWhy) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path&)> setup; // returns the target
        const char* reason;
    };
    const Case cases[] = {
        {"missing folder", [](const fs::path& root) { return root / "missing" / "save.dat"; },
         "No such file or directory"},
        {"parent is a file",
         [](const fs::path& root) {
             std::ofstream(root / "plain") << "x";
             return root / "plain" / "save.dat";
         },
         "Not a directory"},
        {"target is a folder",
         [](const fs::path& root) {
             fs::create_directories(root / "save.dat" / "inside");
             return root / "save.dat";
         },
         "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path target = c.setup(folder.path());
        if (!fs::exists(target) && fs::is_directory(target.parent_path())) {
            std::ofstream(target) << "old";
        }
        const bool target_was_file = fs::is_regular_file(target);

        std::string error;
        EXPECT_FALSE(atomic_replace(target, bytes_of("new"), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        if (target_was_file) {
            EXPECT_EQ(read_all(target), bytes_of("old"));
        }
        // directory_iterator throws on a missing folder or a plain file, so the count is made only
        // where the parent is a real folder.
        if (fs::is_directory(target.parent_path())) {
            EXPECT_EQ(temporaries_in(target.parent_path()), 0u);
        }
    }
}

TEST(AtomicFile, WriteThatRunsOutOfRoomRemovesTheTemporary) {
    TempFolder folder;
    const fs::path target = folder.path() / "save.dat";
    std::string error;
    ASSERT_TRUE(atomic_replace(target, bytes_of("old"), error)) << error;

    // A file size limit stands in for a full disk: the write fails part-way.
    const int status = test_support::run_in_child([&] {
        // By default this signal would end the child. Ignored, it lets the write fail with an
        // error code that atomic_replace can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string child_error;
        const bool replaced = atomic_replace(target, Bytes(std::size_t{64} * 1024, 7), child_error);
        // The child answers through its exit code: 1 for a wrong result or reason, 2 for a
        // temporary left behind, 0 for success.
        if (replaced || child_error.find("File too large") == std::string::npos) {
            return 1;
        }
        return temporaries_in(folder.path()) > 0 ? 2 : 0;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read_all(target), bytes_of("old"));
}

TEST(AtomicFile, KillAtAnyMomentLeavesOneWholeVersion) {
    TempFolder folder;
    const fs::path target = folder.path() / "save.dat";
    std::string error;
    // A kill may come before the child's first replacement, so a whole version has to be there
    // already.
    ASSERT_TRUE(atomic_replace(target, version(0), error)) << error;

    engine::RandomSource random(2024);
    for (std::uint32_t round = 1; round <= 12; ++round) {
        const auto delay_us = static_cast<unsigned>(random.Range(0, 4000));
        ASSERT_TRUE(test_support::kill_child_after(
            [&] {
                std::string child_error;
                // The loop has no exit; only the kill ends it. Round 3 counts from 300000, which
                // keeps its numbers apart from those of earlier rounds.
                for (std::uint32_t n = round * 100000;; ++n) {
                    atomic_replace(target, version(n), child_error);
                }
            },
            delay_us));
        EXPECT_TRUE(is_whole_version(read_all(target)))
            << "round " << round << ", killed after " << delay_us << " us";
    }
}
