/*
 * Runs one-off SQL for the settings store and returns SQLite result codes, with a finished query
 * reported as SQLITE_OK.
 */
#include "engine/services/settings_db.h"

namespace eng::internal {

int queryInt(sqlite3* db, const char* sql, long long& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    // Owns the statement before rc is checked, so every return finalizes it.
    Stmt s(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(raw);
    // With no row, out keeps the caller's value and the result is still SQLITE_OK.
    if (rc == SQLITE_ROW) out = sqlite3_column_int64(raw, 0);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int queryLines(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Stmt s(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        if (!out.empty()) out += "; ";
        out += text ? text : "";
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

} // namespace eng::internal
