/*
 * Fills a table under one collation, then swaps the collation in its stored schema text, leaving
 * the rows where they were.
 */
#include "tests/support/DisorderedStore.h"

#include <sqlite3.h>

namespace test_support {

void write_disordered_store(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // Binary order stores 'B' (66) before 'a' (97), while NOCASE expects 'a' first, so the edited
    // schema contradicts the stored order.
    sqlite3_exec(
        db,
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID; "
        "INSERT INTO prefs VALUES ('B', 0, 1), ('a', 0, 2); PRAGMA writable_schema=ON; "
        "UPDATE sqlite_schema SET sql = 'CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL COLLATE "
        "NOCASE, kind INTEGER NOT NULL, value) WITHOUT ROWID' WHERE name = 'prefs'",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace test_support
