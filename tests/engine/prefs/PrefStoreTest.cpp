/*
 * Tests PrefStore, a key-value store kept in an SQLite file, mostly by writing through one store,
 * launching another on the same file and reading back. The fixture holds the folder, the log and
 * the current store, and a relaunch replaces the last two, so log counts belong to the latest
 * launch alone. A reference from an earlier relaunch is dead after the next one. Several tests go
 * round the store and change or lock its file directly, then check what the next launch keeps,
 * what it drops and what it reports.
 */
#include "engine/prefs/PrefStore.h"

#include "engine/log/LogSink.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DisorderedStore.h"
#include "tests/support/TempFolder.h"

#include <bit>
#include <cstdint>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <variant>
#include <vector>

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::LogSink;
using engine::PrefStore;
using namespace std::string_literals;

namespace {

using Value = std::variant<int, float, std::string>;

// The type held in value picks the setter and getter used for the entry, so 0 and 0.0f are
// different cases.
struct Entry {
    std::string key;
    Value value;
};

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Counts lines of level Error only; messages of other levels do not add to it.
std::size_t error_count(const LogSink& log) {
    std::size_t errors = 0;
    for (const engine::LogLine& line : log.lines()) {
        errors += line.level == LogLevel::Error ? 1 : 0;
    }
    return errors;
}

void set(PrefStore& store, const Entry& entry) {
    if (const int* number = std::get_if<int>(&entry.value)) {
        store.SetInt(entry.key, *number);
    } else if (const float* real = std::get_if<float>(&entry.value)) {
        store.SetFloat(entry.key, *real);
    } else {
        store.SetString(entry.key, std::get<std::string>(entry.value));
    }
}

// Reads the entry back as the type it was written with; floats compare by bit pattern, so NaN and -0 count.
void expect_holds(const PrefStore& store, const Entry& entry) {
    SCOPED_TRACE("key \"" + entry.key + "\"");
    EXPECT_TRUE(store.HasKey(entry.key));
    if (const int* number = std::get_if<int>(&entry.value)) {
        // None of the entries tested holds a fallback used here, so a value that was lost cannot
        // pass for one that was read.
        EXPECT_EQ(store.GetInt(entry.key, -7), *number);
    } else if (const float* real = std::get_if<float>(&entry.value)) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(entry.key, -7.0f)),
                  std::bit_cast<std::uint32_t>(*real));
    } else {
        EXPECT_EQ(store.GetString(entry.key, "fallback"), std::get<std::string>(entry.value));
    }
}

class PrefStoreTest : public ::testing::Test {
protected:
    fs::path db() const { return folder.path() / "prefs.db"; }
    // A new launch on the same file, with a fresh log.
    PrefStore& relaunch() {
        // The old store was given a reference to the old log and has the file open, so it must go
        // before the log is replaced and the file opened again.
        store.reset();
        log = std::make_unique<LogSink>();
        store = std::make_unique<PrefStore>(db(), *log);
        return *store;
    }

    // Members are destroyed in reverse order: the store closes first, then its log goes, and the
    // folder is removed last.
    test_support::TempFolder folder;
    std::unique_ptr<LogSink> log;
    std::unique_ptr<PrefStore> store;
};

} // namespace

TEST_F(PrefStoreTest, ValuesSurviveARelaunchExactly) {
    // The s suffix keeps characters after a NUL: "a\0b"s has three, where a plain literal
    // converted to a string would stop after the first. Quotes and SQL fragments in keys and
    // values must come back as ordinary text.
    const std::vector<Entry> entries{
        {"zero", 0},
        {"min", std::numeric_limits<int>::min()},
        {"max", std::numeric_limits<int>::max()},
        {"tenth", 0.1f},
        {"pi", 3.14159274f},
        {"negative zero", -0.0f},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()},
        {"infinity", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"empty", ""s},
        {"unicode", "日本語 – ü 🚗"s},
        {"quotes", R"(it's "quoted" \ back)"s},
        {"injection", "'); DROP TABLE prefs; --"s},
        {"nul inside", "a\0b"s},
        {"long", std::string(100000, 'x')},
        {"", 42},
        {"'; DELETE FROM prefs; --", 1},
        {"ключ with spaces", 2.5f},
        {"key\0nul"s, 3},
    };
    PrefStore& first = relaunch();
    for (const Entry& entry : entries) {
        set(first, entry);
        // Read once from the running store, then again after the relaunch, which tells a fault in
        // memory from one in the file.
        expect_holds(first, entry);
    }
    PrefStore& second = relaunch();
    for (const Entry& entry : entries) {
        expect_holds(second, entry);
    }
    // This key would exist if "key\0nul" had been cut at its NUL on the way to the file or back.
    EXPECT_FALSE(second.HasKey("key"));
    EXPECT_EQ(error_count(*log), 0u);
}

TEST_F(PrefStoreTest, ReadAsAnotherTypeGivesTheFallback) {
    PrefStore& prefs = relaunch();
    prefs.SetInt("int", 5);
    prefs.SetFloat("float", 1.5f);
    prefs.SetString("string", "7");
    // The second write must replace the kind along with the value, so that reading the key as a
    // string gives the fallback.
    prefs.SetString("kind changes", "was a string");
    prefs.SetInt("kind changes", 9);
    // The first pass reads the store that did the writing, the second what a new launch loads from
    // the file. The relaunch destroys the store behind prefs, so the checks go through p.
    for (int launch = 0; launch < 2; ++launch) {
        PrefStore& p = launch == 0 ? prefs : relaunch();
        EXPECT_EQ(p.GetFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(p.GetString("int", "d"), "d");
        EXPECT_EQ(p.GetInt("float", -1), -1);
        EXPECT_EQ(p.GetString("float", "d"), "d");
        EXPECT_EQ(p.GetInt("string", -1), -1);
        EXPECT_EQ(p.GetFloat("string", -1.0f), -1.0f);
        EXPECT_EQ(p.GetInt("kind changes"), 9);
        EXPECT_EQ(p.GetString("kind changes", "d"), "d");
        EXPECT_EQ(p.GetInt("missing"), 0);
        EXPECT_EQ(p.GetFloat("missing"), 0.0f);
        EXPECT_EQ(p.GetString("missing"), "");
    }
}

TEST_F(PrefStoreTest, DeletionsPersist) {
    PrefStore& prefs = relaunch();
    prefs.SetInt("a", 1);
    prefs.SetFloat("b", 2.0f);
    prefs.SetString("c", "3");
    prefs.DeleteKey("b");
    prefs.DeleteKey("never set");
    EXPECT_FALSE(prefs.HasKey("b"));

    PrefStore& second = relaunch();
    EXPECT_TRUE(second.HasKey("a"));
    EXPECT_FALSE(second.HasKey("b"));
    EXPECT_TRUE(second.HasKey("c"));
    second.DeleteAll();
    EXPECT_FALSE(second.HasKey("a"));

    PrefStore& third = relaunch();
    EXPECT_FALSE(third.HasKey("a"));
    EXPECT_FALSE(third.HasKey("c"));
    // An emptied store must still take new writes and keep them for the next launch.
    third.SetInt("a", 4);
    EXPECT_EQ(relaunch().GetInt("a"), 4);
    EXPECT_EQ(error_count(*log), 0u);
}

TEST_F(PrefStoreTest, WriteKeptWhenTheProcessIsKilledRightAfterIt) {
    // The child opens its own store, and the parent has none open on the file meanwhile.
    const int status = test_support::run_in_child([this] {
        LogSink child_log;
        PrefStore child(db(), child_log);
        child.SetInt("coins", 1);
        child.SetInt("coins", 1234);
        child.SetFloat("volume", 0.3f);
        child.SetString("name", "drifter");
        // SIGKILL cannot be caught, so no destructor runs and nothing can be flushed on the way
        // out: only what each setter had already handed to the system survives. This covers the
        // death of the process, not a power cut.
        std::raise(SIGKILL);
        return 1;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    PrefStore& prefs = relaunch();
    EXPECT_EQ(prefs.GetInt("coins"), 1234);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.3f);
    EXPECT_EQ(prefs.GetString("name"), "drifter");
    EXPECT_EQ(error_count(*log), 0u);
}

TEST_F(PrefStoreTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The bytes of a real store with many entries, to damage.
    {
        // The inner scope closes this store before its file is read below, so the bytes are those
        // of a finished file.
        LogSink build_log;
        PrefStore build(db(), build_log);
        for (int i = 0; i < 500; ++i) {
            build.SetString("key" + std::to_string(i), std::string(40, 'v'));
        }
    }
    const std::string real = read_text(db());
    // 500 values of 40 characters need 20,000 bytes by themselves, so a small file here would mean
    // the entries had not reached it, and the cut-down cases would prove little.
    ASSERT_GT(real.size(), 8192u);

    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    // Each case leaves something at the store's path that it cannot use. The 50 bytes of the
    // truncated header are half of SQLite's 100-byte file header.
    const Case cases[] = {
        {"garbage bytes", [](const fs::path& path) { write_text(path, std::string(4096, '\x5a')); }},
        {"truncated header", [&](const fs::path& path) { write_text(path, real.substr(0, 50)); }},
        {"cut short", [&](const fs::path& path) { write_text(path, real.substr(0, real.size() / 2)); }},
        {"a database of another shape",
         [](const fs::path& path) {
             // This is a valid SQLite file with a table of the expected name, so only a look at
             // the table's columns can tell that it is not a store.
             sqlite3* other = nullptr;
             sqlite3_open(path.c_str(), &other);
             sqlite3_exec(other, "CREATE TABLE prefs (x); INSERT INTO prefs VALUES (1)", nullptr, nullptr,
                          nullptr);
             sqlite3_close(other);
         }},
        // The order check that only integrity_check makes: upserts on such a table add duplicate keys.
        {"keys out of order", [](const fs::path& path) { test_support::write_disordered_store(path); }},
        {"a folder in its place",
         [](const fs::path& path) {
             fs::create_directories(path);
             write_text(path / "inside", "x");
         }},
    };
    fs::path aside = db();
    // Appends to the file name without a separator, giving "prefs.db.corrupt"; the / operator
    // would name something inside prefs.db.
    aside += ".corrupt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes the store of the previous case before its file is taken away and replaced.
        store.reset();
        fs::remove_all(db());
        c.damage(db());
        const bool damaged_is_file = fs::is_regular_file(db());
        const std::string damaged = damaged_is_file ? read_text(db()) : "";
        // The name is already taken, so moving the damaged file must replace what stands there. In
        // the folder case a plain file has to make way for a folder.
        write_text(aside, "an older copy");

        PrefStore& prefs = relaunch();
        EXPECT_EQ(log->count("moved aside"), 1u);
        EXPECT_EQ(error_count(*log), 1u);
        // "key1" was in the store that the cut-short file came from, so its absence shows that the
        // new store starts empty and does not keep what could still be read.
        EXPECT_FALSE(prefs.HasKey("key1"));
        if (damaged_is_file) {
            // Compared inside EXPECT_TRUE, so a mismatch prints this message and not two binary
            // files.
            EXPECT_TRUE(read_text(aside) == damaged) << "the file moved aside differs from the damaged one";
        } else {
            EXPECT_TRUE(fs::is_regular_file(aside / "inside"));
        }
        prefs.SetInt("after", 5);
        // The replacement must be a working store: it keeps a write, and the next launch, with its
        // fresh log, reports no error.
        EXPECT_EQ(relaunch().GetInt("after"), 5);
        EXPECT_EQ(error_count(*log), 0u);
        store.reset();
        fs::remove_all(aside);
    }
}

TEST_F(PrefStoreTest, StoredRowsThatDoNotMatchTheirKindAreSkipped) {
    relaunch().SetInt("good", 5);
    store.reset();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
    // The columns are key, kind and value, with kind 0 for int, 1 for float bits and 2 for string.
    // Only 'one' is valid: 1065353216 is the bit pattern of 1.0f. 1099511627776 is 2^40 and
    // 8589934592 is 2^33, both too large for 32 bits.
    ASSERT_EQ(sqlite3_exec(other,
                           "INSERT INTO prefs VALUES ('one', 1, 1065353216), ('text as int', 0, 'abc'), "
                           "('too big', 0, 1099511627776), ('float bits too big', 1, 8589934592), "
                           "('unknown kind', 9, 1), ('null string', 2, NULL), ('kind as text', 'x', 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);

    PrefStore& prefs = relaunch();
    EXPECT_EQ(prefs.GetInt("good"), 5);
    EXPECT_EQ(prefs.GetFloat("one"), 1.0f);
    for (const char* key : {"text as int", "too big", "float bits too big", "unknown kind", "null string"}) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    }
    EXPECT_TRUE(log->contains("skipped 6 entries"));
    EXPECT_EQ(error_count(*log), 0u);
    // Setting a key whose stored row was skipped overwrites that row, so the next launch skips
    // five and not six. The other bad rows stay in the file.
    prefs.SetInt("too big", 3);
    EXPECT_EQ(relaunch().GetInt("too big"), 3);
    EXPECT_TRUE(log->contains("skipped 5 entries"));
}

// A held lock stands for a full disk or another program: the game reads what it set, and the changes reach
// the file with the first write that can be made.
TEST_F(PrefStoreTest, WritesThatFailStayInMemoryAndLandWithTheNextWrite) {
    engine::FileWrites writes;
    // Built by hand because relaunch passes no FileWrites. The inner assignment fills log before
    // it is dereferenced for the constructor.
    store = std::make_unique<PrefStore>(db(), *(log = std::make_unique<LogSink>()), &writes);
    store->SetInt("coins", 1);
    store->SetString("name", "gone");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes SQLite's write lock at once, without waiting for a first change, so the
    // store's next writes find the file locked.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("coins", 2);
    store->SetFloat("new key", 1.0f);
    store->DeleteKey("name");
    // One message for each of the three changes, the deletion included.
    EXPECT_EQ(log->count("not saved"), 3u);
    EXPECT_EQ(store->GetInt("coins"), 2);
    EXPECT_EQ(store->GetFloat("new key"), 1.0f);
    EXPECT_FALSE(store->HasKey("name"));
    ASSERT_TRUE(writes.last_unsaved());
    EXPECT_EQ(writes.last_unsaved()->file, "prefs.db");

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The lock is gone, and this write of an unrelated key must carry the three waiting changes
    // with it. The deletion counts too: "name" is still in the file until now and would come back
    // at the relaunch.
    store->SetInt("later", 3);
    EXPECT_FALSE(writes.last_unsaved());
    PrefStore& second = relaunch();
    EXPECT_EQ(second.GetInt("coins"), 2);
    EXPECT_EQ(second.GetFloat("new key"), 1.0f);
    EXPECT_FALSE(second.HasKey("name"));
    EXPECT_EQ(second.GetInt("later"), 3);
}

// A file locked at the launch is read at the first write that opens it: the keys this run set stand, the
// others come from the file.
TEST_F(PrefStoreTest, AStoreThatCannotOpenPlaysOnFromMemoryAndOpensLater) {
    relaunch().SetInt("carrer", 4);
    store->SetInt("mode_index", 1);
    store.reset();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
    // In write-ahead mode even an exclusive transaction lets others read. Switching to a rollback
    // journal first makes the lock shut out readers as well, so the launch below cannot load
    // anything.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=delete; BEGIN EXCLUSIVE; SELECT * FROM prefs", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    PrefStore& locked = relaunch();
    EXPECT_TRUE(log->contains("kept in memory"));
    locked.SetInt("mode_index", 2);
    EXPECT_EQ(locked.GetInt("mode_index"), 2);
    // The key is in the file, but this run has neither read nor set it.
    EXPECT_FALSE(locked.HasKey("carrer"));

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The first write after the lock is released opens the file and merges the two sides: "carrer"
    // comes in as 4, while "mode_index" keeps this run's 2 over the stored 1.
    locked.SetInt("carrer_lvl_no", 1);
    EXPECT_EQ(locked.GetInt("carrer"), 4);
    EXPECT_EQ(locked.GetInt("mode_index"), 2);
    // Shows that the merged values reached the file and were not just held in memory.
    PrefStore& reopened = relaunch();
    EXPECT_EQ(reopened.GetInt("carrer"), 4);
    EXPECT_EQ(reopened.GetInt("mode_index"), 2);
    EXPECT_EQ(reopened.GetInt("carrer_lvl_no"), 1);
}
