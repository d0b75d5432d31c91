#include "engine/prefs/PrefStore.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kept_in_memory =
    "preferences are kept in memory and saved once the file can be written";

// Only this process opens the file, so a lock held longer than this is a fault, not a queue.
constexpr int busy_timeout_ms = 250;

constexpr const char* schema_sql =
    "CREATE TABLE IF NOT EXISTS prefs "
    "(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* select_sql = "SELECT key, kind, value FROM prefs";
constexpr const char* upsert_sql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* delete_sql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* delete_all_sql = "DELETE FROM prefs";

// Codes that say the file itself is not a usable preference database (as opposed to a busy or missing one).
bool is_unreadable(int code) {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR;
}

// sqlite binds a null pointer as NULL, so an empty text needs a real one.
const char* text_pointer(std::string_view text) {
    return text.empty() ? "" : text.data();
}

std::string column_string(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text == nullptr ? std::string()
                           : std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
}

// A row as stored, or nothing when its kind and value do not match (a file written by something else).
std::optional<std::variant<int, float, std::string>> row_value(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    const sqlite3_int64 kind = sqlite3_column_int64(row, 1);
    const int type = sqlite3_column_type(row, 2);
    const sqlite3_int64 number = sqlite3_column_int64(row, 2);
    if (kind == 0 && type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
        number <= std::numeric_limits<int>::max()) {
        return static_cast<int>(number);
    }
    if (kind == 1 && type == SQLITE_INTEGER && number >= 0 &&
        number <= std::numeric_limits<std::uint32_t>::max()) {
        return std::bit_cast<float>(static_cast<std::uint32_t>(number));
    }
    if (kind == 2 && type == SQLITE_TEXT) {
        return column_string(row, 2);
    }
    return std::nullopt;
}

// SQLITE_ROW when the table exists, SQLITE_DONE when not, or the error that kept the query from telling.
int find_table(sqlite3* db) {
    sqlite3_stmt* query = nullptr;
    int code =
        sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'", -1, &query, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(query);
    }
    sqlite3_finalize(query);
    return code;
}

int bind_key(sqlite3_stmt* statement, std::string_view key) {
    return sqlite3_bind_text64(statement, 1, text_pointer(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Binds key, kind and value; the kind is the index of the value's alternative.
int bind_row(sqlite3_stmt* statement, std::string_view key,
             const std::variant<int, float, std::string>& value) {
    int code = bind_key(statement, key);
    if (code == SQLITE_OK) {
        code = sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
    }
    if (code != SQLITE_OK) {
        return code;
    }
    const int index = 3;
    if (const int* number = std::get_if<int>(&value)) {
        return sqlite3_bind_int(statement, index, *number);
    }
    if (const float* real = std::get_if<float>(&value)) {
        // The bit pattern keeps every float exact, NaN included (sqlite stores a NaN REAL as NULL).
        return sqlite3_bind_int64(statement, index, std::bit_cast<std::uint32_t>(*real));
    }
    const std::string& text = std::get<std::string>(value);
    return sqlite3_bind_text64(statement, index, text_pointer(text), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Moves from over to, replacing an older copy at to; a missing from is not an error.
bool replace_aside(const std::filesystem::path& from, const std::filesystem::path& to, std::string& why) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(from, error))) {
        return true;
    }
    std::filesystem::remove_all(to, error);
    std::filesystem::rename(from, to, error);
    if (error) {
        why = "cannot move " + from.string() + " to " + to.string() + ": " + error.message();
        return false;
    }
    return true;
}

std::filesystem::path with_suffix(std::filesystem::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

} // namespace

PrefStore::PrefStore(std::filesystem::path db_file, LogSink& log, FileWrites* writes)
    : path_(std::move(db_file)), log_(log), writes_(writes) {
    open();
}

PrefStore::~PrefStore() {
    close();
}

void PrefStore::open() {
    std::string why;
    OpenResult result = open_database(values_, why);
    if (result == OpenResult::Unreadable) {
        close();
        values_.clear();
        const std::string problem = "preference database " + path_.string() + " is unreadable (" + why + ")";
        const std::filesystem::path aside = with_suffix(path_, ".corrupt");
        if (!move_aside(aside, why)) {
            log_.write(LogLevel::Error, problem + "; " + why + "; " + kept_in_memory);
            return;
        }
        log_.write(LogLevel::Error, problem + "; moved aside to " + aside.string() + ", starting empty");
        result = open_database(values_, why);
    }
    if (result != OpenResult::Opened) {
        close();
        values_.clear();
        log_.write(LogLevel::Error,
                   "cannot open preference database " + path_.string() + " (" + why + "); " + kept_in_memory);
    }
}

PrefStore::OpenResult PrefStore::open_database(Values& into, std::string& why) {
    std::error_code error;
    if (std::filesystem::is_directory(path_, error)) {
        why = "a folder stands in its place";
        return OpenResult::Unreadable;
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (const int code = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr); code != SQLITE_OK) {
        why = sqlite3_errstr(code);
        return OpenResult::Failed;
    }
    sqlite3_busy_timeout(db_, busy_timeout_ms);
    auto failure = [&](int code) {
        why = sqlite3_errmsg(db_);
        return is_unreadable(code) ? OpenResult::Unreadable : OpenResult::Failed;
    };
    // Loaded before anything writes, so that a file moved aside is as it was found.
    if (const OpenResult result = load(into, why); result != OpenResult::Opened) {
        return result;
    }
    // WAL with synchronous=FULL: a commit is on disk when it returns and survives a kill or a power loss.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", schema_sql}) {
        if (const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); code != SQLITE_OK) {
            return failure(code);
        }
    }
    for (auto [sql, statement] : {std::pair{upsert_sql, &upsert_}, std::pair{delete_sql, &delete_},
                                  std::pair{delete_all_sql, &delete_all_}}) {
        if (const int code = sqlite3_prepare_v2(db_, sql, -1, statement, nullptr); code != SQLITE_OK) {
            return failure(code);
        }
    }
    return OpenResult::Opened;
}

PrefStore::OpenResult PrefStore::check_integrity(std::string& why) {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(check);
    }
    std::string verdict;
    if (code == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        verdict = text == nullptr ? "" : text;
    } else {
        why = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(check);
    if (code != SQLITE_ROW) {
        return is_unreadable(code) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    if (verdict != "ok") {
        why = "integrity check: " + verdict;
        return OpenResult::Unreadable;
    }
    return OpenResult::Opened;
}

PrefStore::OpenResult PrefStore::load(Values& into, std::string& why) {
    if (const OpenResult checked = check_integrity(why); checked != OpenResult::Opened) {
        return checked;
    }
    int code = find_table(db_);
    if (code == SQLITE_DONE) {
        return OpenResult::Opened; // a new file
    }
    sqlite3_stmt* rows = nullptr;
    if (code == SQLITE_ROW) {
        code = sqlite3_prepare_v2(db_, select_sql, -1, &rows, nullptr);
    }
    std::size_t skipped = 0;
    if (code == SQLITE_OK) {
        while ((code = sqlite3_step(rows)) == SQLITE_ROW) {
            if (std::optional<Value> value = row_value(rows)) {
                into.insert_or_assign(column_string(rows, 0), std::move(*value));
            } else {
                ++skipped;
            }
        }
    }
    if (code != SQLITE_DONE) {
        why = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(rows);
    if (code != SQLITE_DONE) {
        into.clear();
        return is_unreadable(code) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    if (skipped > 0) {
        log_.write(LogLevel::Warning, "preference database " + path_.string() + ": skipped " +
                                          std::to_string(skipped) +
                                          " entries whose value does not match their kind");
    }
    return OpenResult::Opened;
}

bool PrefStore::move_aside(const std::filesystem::path& aside, std::string& why) {
    // The journal goes with the file: left behind, it would be replayed into the fresh database.
    for (const char* suffix : {"", "-wal", "-journal"}) {
        if (!replace_aside(with_suffix(path_, suffix), with_suffix(aside, suffix), why)) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::remove(with_suffix(path_, "-shm"), error);
    return true;
}

void PrefStore::close() {
    for (sqlite3_stmt** statement : {&upsert_, &delete_, &delete_all_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

template <class T>
T PrefStore::get(std::string_view key, T fallback) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return fallback;
    }
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : fallback;
}

int PrefStore::GetInt(std::string_view key, int fallback) const {
    return get<int>(key, fallback);
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
    return get<float>(key, fallback);
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
    return get<std::string>(key, std::string(fallback));
}

void PrefStore::SetInt(std::string_view key, int value) {
    set(key, value);
}

void PrefStore::SetFloat(std::string_view key, float value) {
    set(key, value);
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

bool PrefStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

// Memory takes the value at once, so the game reads what it set whatever the disk does; the file follows
// now, or with a later write once it can be written again.
void PrefStore::set(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), std::move(value));
    pending_.insert(std::string(key));
    write_pending();
}

void PrefStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    }
    pending_.insert(std::string(key));
    write_pending();
}

void PrefStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    pending_.clear();
    pending_clear_ = true;
    write_pending();
}

void PrefStore::Save() {
    // Nothing to do: every write has been committed to disk before it returned, or is retried with the next.
}

bool PrefStore::reopen(std::string& why) {
    // What the file holds joins memory only for keys this run has not set, so the run's own values stand.
    Values found;
    if (open_database(found, why) != OpenResult::Opened) {
        close();
        return false;
    }
    if (!pending_clear_) {
        for (auto& [key, value] : found) {
            if (!pending_.contains(key)) {
                values_.try_emplace(key, std::move(value));
            }
        }
    }
    return true;
}

// Writes every change not yet in the file in one transaction; on failure they stay pending for the next.
void PrefStore::write_pending() {
    std::string why;
    const bool written = (db_ != nullptr || reopen(why)) && commit_pending(why);
    if (writes_ != nullptr) {
        if (written) {
            writes_->landed(path_.filename().string());
        } else {
            writes_->failed(path_.filename().string(), why);
        }
    }
    if (!written) {
        log_.write(LogLevel::Error, "preferences not saved to " + path_.string() + " (" + why + "); " +
                                        std::to_string(pending_.size() + (pending_clear_ ? 1 : 0)) +
                                        " changes kept in memory");
    }
}

bool PrefStore::commit_pending(std::string& why) {
    bool ok = exec("BEGIN IMMEDIATE", why) && (!pending_clear_ || step(delete_all_, SQLITE_OK, why));
    for (auto key = pending_.begin(); ok && key != pending_.end(); ++key) {
        const auto found = values_.find(*key);
        ok = found != values_.end() ? step(upsert_, bind_row(upsert_, *key, found->second), why)
                                    : step(delete_, bind_key(delete_, *key), why);
    }
    if (!ok || !exec("COMMIT", why)) {
        std::string ignored;
        exec("ROLLBACK", ignored);
        return false;
    }
    pending_.clear();
    pending_clear_ = false;
    return true;
}

bool PrefStore::exec(const char* sql, std::string& why) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

// Steps a statement whose binding gave bound; false with why when it did not complete.
bool PrefStore::step(sqlite3_stmt* statement, int bound, std::string& why) {
    const int code = bound == SQLITE_OK ? sqlite3_step(statement) : bound;
    if (code != SQLITE_DONE) {
        why = sqlite3_errmsg(db_);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

} // namespace engine
