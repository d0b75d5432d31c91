#pragma once

#include "engine/io/FileWrites.h"
#include "engine/log/LogSink.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Ints, floats and strings by key, kept in one SQLite file. Reads come from an in-memory copy loaded at open;
// every write goes to memory and is committed to disk (synchronous=FULL) before the call returns. When the
// file cannot be opened or written, the game goes on with memory and each later write retries, the changes
// not yet saved with it (a file that opens late adds the keys this run has not set). Keys and values are
// bound parameters, so any string is a valid key. A corrupt or unreadable file (one that fails the integrity
// check included) is moved aside to "<file>.corrupt", logged as an error, and the store starts empty. A key
// read as another type than it holds gives the fallback. Each write's outcome goes to `writes` when given.
class PrefStore {
public:
    PrefStore(std::filesystem::path db_file, LogSink& log, FileWrites* writes = nullptr);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    void Save(); // writes are already durable or retried; kept for callers that ask

private:
    // The index of each alternative is the kind stored beside the value.
    using Value = std::variant<int, float, std::string>;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    enum class OpenResult { Opened, Unreadable, Failed };

    void open();
    OpenResult open_database(Values& into, std::string& why);
    OpenResult check_integrity(std::string& why);
    OpenResult load(Values& into, std::string& why);
    bool reopen(std::string& why);
    bool move_aside(const std::filesystem::path& aside, std::string& why);
    void close();

    template <class T>
    T get(std::string_view key, T fallback) const;
    void set(std::string_view key, Value value);
    void write_pending();
    bool commit_pending(std::string& why);
    bool exec(const char* sql, std::string& why);
    bool step(sqlite3_stmt* statement, int bound, std::string& why);

    std::filesystem::path path_;
    LogSink& log_;
    FileWrites* writes_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* delete_all_ = nullptr;
    mutable std::mutex mutex_;
    Values values_;
    // Keys changed in memory and not yet in the file (a key absent from values_ is to be deleted), and
    // whether the file is to be emptied first.
    std::set<std::string, std::less<>> pending_;
    bool pending_clear_ = false;
};

} // namespace engine
