#pragma once
// One open connection to the settings store, with its statements prepared once, and the small
// SQLite helpers every part of the store shares.
#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "eng/core/log.h"

namespace eng::internal {

// How long a write waits for another program's write lock before its change waits in memory
// instead: well inside a frame, so a lock held elsewhere never freezes the game.
constexpr int kBusyTimeoutMs = 8;

// A change to the store as data, so that one another program's lock holds back can be made
// later, in the order asked.
struct Change {
    enum Kind { SetInt, SetString, Delete, DeleteAll, AddInt } kind;
    std::string key;
    int number = 0; // the value set, or the amount added
    std::string text;
    int def = 0; // what an addition starts from when the key holds no integer
};

inline void logError(const std::string& m) {
    log::error("SETTINGS: " + m);
}
inline void logWarning(const std::string& m) {
    log::warning("SETTINGS: " + m);
}

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// Leaves a cached statement reset and unbound however the call ends.
class StmtUse {
  public:
    explicit StmtUse(const Stmt& s) : s_(s.get()) {}
    ~StmtUse() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StmtUse(const StmtUse&) = delete;
    StmtUse& operator=(const StmtUse&) = delete;
    operator sqlite3_stmt*() const { return s_; }

  private:
    sqlite3_stmt* s_;
};

// Text is bound without copying: the caller's string outlives the step.
inline int bindText(sqlite3_stmt* s, int index, const std::string& text) {
    return sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int exec(sqlite3* db, const std::string& sql);
int queryInt(sqlite3* db, const char* sql, long long& out);
// Collects every line a statement returns (pragmas answer in rows of text).
int queryLines(sqlite3* db, const char* sql, std::string& out);

// One open connection with the store's statements prepared once.
class SettingsDb {
  public:
    SettingsDb(sqlite3* handle, std::string file) : handle_(handle), file_(std::move(file)) {}
    ~SettingsDb() {
        get.reset();
        put.reset();
        erase.reset();
        eraseAll.reset();
        sqlite3_close(handle_);
    }
    SettingsDb(const SettingsDb&) = delete;
    SettingsDb& operator=(const SettingsDb&) = delete;

    sqlite3* handle() const { return handle_; }
    const std::string& file() const { return file_; }
    std::string where() const { return file_.empty() ? std::string("the in-memory store") : file_; }
    std::string error() const { return sqlite3_errmsg(handle_); }

    // A damaged file must reach the quarantine byte for byte, so its WAL is not folded in.
    void keepWalOnClose() {
        sqlite3_db_config(handle_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }

    int prepareAll() {
        struct {
            Stmt* stmt;
            const char* sql;
        } const all[] = {
            {&get, "SELECT type, int_value, text_value FROM settings WHERE key = ?1"},
            {&put, "INSERT OR REPLACE INTO settings (key, type, int_value, text_value) "
                   "VALUES (?1, ?2, ?3, ?4)"},
            {&erase, "DELETE FROM settings WHERE key = ?1"},
            {&eraseAll, "DELETE FROM settings"},
        };
        for (const auto& s : all) {
            sqlite3_stmt* raw = nullptr;
            int rc =
                sqlite3_prepare_v3(handle_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
            if (rc != SQLITE_OK) return rc;
            s.stmt->reset(raw);
        }
        return SQLITE_OK;
    }

    // Runs a bound write; the store is in autocommit mode, so DONE means committed. A failure
    // is described at once: resetting the statement clears the system's reason.
    int step(sqlite3_stmt* s, int bindRc) {
        const int rc = bindRc == SQLITE_OK ? sqlite3_step(s) : bindRc;
        if (rc != SQLITE_DONE) noteFailure(rc, bindRc == SQLITE_OK);
        return rc;
    }
    // Records why rc failed; fromConnection: the connection's own message describes it.
    int noteFailure(int rc, bool fromConnection = true) {
        failure_ = fromConnection ? error() : std::string(sqlite3_errstr(rc));
        if (const int sys = sqlite3_system_errno(handle_); sys != 0 && fromConnection)
            failure_ += std::string(": ") + std::strerror(sys);
        return rc;
    }
    // Why the last write failed.
    const std::string& failure() const { return failure_; }

    // Steps a read of key; false with why on failure, row tells whether the key was found.
    bool runRead(sqlite3_stmt* s, const std::string& key, bool& row, std::string& why) const {
        const int bindRc = bindText(s, 1, key);
        const int rc = bindRc == SQLITE_OK ? sqlite3_step(s) : bindRc;
        row = rc == SQLITE_ROW;
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) return true;
        why = bindRc == SQLITE_OK ? error() : std::string(sqlite3_errstr(rc));
        return false;
    }

    // True when a change waiting for the lock touches key: it is newer than the file.
    bool waitsFor(const std::string& key) const {
        for (const Change& c : waiting)
            if (c.kind == Change::DeleteAll || c.key == key) return true;
        return false;
    }

    Stmt get, put, erase, eraseAll;
    std::vector<Change> waiting; // held back by another program's write lock, oldest first

  private:
    sqlite3* handle_;
    std::string file_; // empty in memory
    std::string failure_;
};

} // namespace eng::internal
