#include "platform/settings_store.h"

#include "platform/log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr int kApplicationId = 0x4C565354; // "LVST" in the header: the file is ours
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;
// Pauses before trying again a store that could not be opened right now (no file handle, an
// I/O error) or looked damaged once; a lock is waited for by the busy timeout instead. About
// 0.6 s in all.
constexpr int kRetryDelaysMs[] = {20, 40, 80, 160, 320};
// Reading a store that cannot be written: one more try, which also confirms a damage report.
constexpr int kReadOnlyRetryDelaysMs[] = {20};
constexpr const char* kSideFiles[] = {"-wal", "-journal", "-shm"};

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS settings("
                                     " key TEXT PRIMARY KEY NOT NULL,"
                                     " type TEXT NOT NULL CHECK (type IN ('int', 'string')),"
                                     " int_value INTEGER,"
                                     " text_value TEXT"
                                     ") WITHOUT ROWID";

void logError(const std::string& m) {
    log::error("SETTINGS: " + m);
}
void logWarning(const std::string& m) {
    log::warning("SETTINGS: " + m);
}

// Keys are arbitrary strings; keep log lines readable when one is huge.
std::string shown(const std::string& key) {
    constexpr size_t kMax = 80;
    return "'" + (key.size() <= kMax ? key : key.substr(0, kMax) + "...") + "'";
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
int bindText(sqlite3_stmt* s, int index, const std::string& text) {
    return sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

enum class Verdict {
    Ready,     // usable
    Damaged,   // proven bad (not a database, failed check, our header over a broken layout):
               // set it aside and start fresh
    ReadOnly,  // sound as far as we can tell but cannot be written: read it, keep changes in memory
    Transient, // cannot be opened right now (no file handle, a lock, an I/O error): retry, then
               // read what can be read
    Foreign    // not a store we may use (another program's database, a newer layout, a folder):
               // leave it alone
};

} // namespace

namespace internal {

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

    Stmt get, put, erase, eraseAll;

  private:
    sqlite3* handle_;
    std::string file_; // empty in memory
    std::string failure_;
};

} // namespace internal

namespace {

using internal::SettingsDb;

struct Attempt {
    Verdict verdict = Verdict::Transient;
    std::string reason;
    std::unique_ptr<SettingsDb> db;
    int rc = SQLITE_OK; // what SQLite answered, when it refused
};

// SQLite's message, with the system's reason when the OS refused something.
std::string describe(int rc, sqlite3* handle) {
    std::string why = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
    if (const int sys = handle ? sqlite3_system_errno(handle) : 0; sys != 0)
        why += std::string(": ") + std::strerror(sys);
    return why;
}

bool isLock(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Failures of a write that say the file, not the write, is the trouble.
bool fileStoppedTakingWrites(int rc) {
    switch (rc & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
        return true;
    default:
        return false;
    }
}

Verdict classify(int rc, sqlite3* handle) {
    const int sysErrno = handle ? sqlite3_system_errno(handle) : 0;
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Verdict::Damaged;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_FULL:
        return Verdict::ReadOnly;
    case SQLITE_CANTOPEN:
        switch (sysErrno) {
        case EACCES:
        case EPERM:
        case EROFS:
            return Verdict::ReadOnly;
        case ENOENT:
        case ENOTDIR:
        case EISDIR:
            return Verdict::Foreign; // nothing there to read: a missing folder, a folder
        default:
            return Verdict::Transient; // out of file handles and the like
        }
    default: // busy, locked, out of memory, I/O: the file may well be fine
        return Verdict::Transient;
    }
}

// A connection that failed is closed without folding its WAL into the file: the store is
// left as it was found for the next try, or for the quarantine.
std::unique_ptr<SettingsDb> leftAsFound(std::unique_ptr<SettingsDb> db) {
    if (db) db->keepWalOnClose();
    return db;
}

Attempt failed(int rc, std::unique_ptr<SettingsDb> db) {
    Attempt a;
    sqlite3* handle = db ? db->handle() : nullptr;
    a.reason = describe(rc, handle);
    a.verdict = classify(rc, handle);
    a.db = leftAsFound(std::move(db));
    a.rc = rc;
    return a;
}

Attempt damaged(std::string reason, std::unique_ptr<SettingsDb> db) {
    return {Verdict::Damaged, std::move(reason), leftAsFound(std::move(db))};
}

Attempt foreign(std::string reason, std::unique_ptr<SettingsDb> db) {
    return {Verdict::Foreign, std::move(reason), leftAsFound(std::move(db))};
}

// quick_check reports a page it could not read as "... error code=N" among its findings: an
// I/O error there says nothing about the file's contents.
bool reportsReadError(const std::string& check) {
    static constexpr std::string_view kCode = "error code=";
    for (size_t at = check.find(kCode); at != std::string::npos; at = check.find(kCode, at + 1)) {
        const long code = std::strtol(check.c_str() + at + kCode.size(), nullptr, 10);
        if ((code & 0xff) == SQLITE_IOERR || (code & 0xff) == SQLITE_NOMEM) return true;
    }
    return false;
}

int queryInt(sqlite3* db, const char* sql, long long& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Stmt s(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) out = sqlite3_column_int64(raw, 0);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Collects every line a statement returns (pragmas answer in rows of text).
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

// quick_check answers in one multi-line row headed by the schema name; a log entry is one line.
std::string oneLine(std::string text) {
    static constexpr std::string_view kHead = "*** in database main ***\n";
    if (text.starts_with(kHead)) text.erase(0, kHead.size());
    for (size_t at; (at = text.find('\n')) != std::string::npos;)
        text.replace(at, 1, "; ");
    return text;
}

int exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// Writes the schema and our header marks in one transaction, so a kill leaves all or none.
int createSchema(sqlite3* db, bool markHeader) {
    int rc = exec(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return rc;
    rc = exec(db, kCreateTable);
    if (rc == SQLITE_OK && markHeader)
        rc = exec(db, "PRAGMA application_id = " + std::to_string(kApplicationId) +
                          "; PRAGMA user_version = " + std::to_string(kSchemaVersion));
    if (rc == SQLITE_OK) rc = exec(db, "COMMIT");
    if (rc != SQLITE_OK) exec(db, "ROLLBACK");
    return rc;
}

// Checks the magic string ourselves: SQLite would first replay a -wal beside a garbage file,
// rewriting its -shm before it notices. An empty file is a store not yet written.
bool lacksSqliteHeader(const std::string& path) {
    static constexpr char kMagic[] = "SQLite format 3"; // followed by NUL in the file
    std::ifstream in(path, std::ios::binary);
    if (!in) return false; // absent or unreadable: SQLite reports it
    char head[sizeof kMagic] = {};
    in.read(head, sizeof head);
    return in.gcount() > 0 && std::memcmp(head, kMagic, sizeof kMagic) != 0;
}

// A file name as an SQLite URI, every byte outside the unreserved set percent-encoded.
std::string fileUri(const std::string& path, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?" + query;
}

enum class Access {
    ReadWrite, // the store as the game uses it
    ReadOnly,  // reading a store that cannot be written; nothing in or beside it changes
    Immutable  // as ReadOnly where not even the -shm beside it can be made (read-only folder)
};

// Opens, checks and prepares a store; an empty path means in memory.
Attempt attemptOpen(const std::string& path, Access access = Access::ReadWrite,
                    int busyTimeoutMs = kBusyTimeoutMs) {
    const bool inMemory = path.empty();
    const bool writing = access == Access::ReadWrite;
    if (!inMemory && lacksSqliteHeader(path))
        return damaged("file is not a database: it lacks the SQLite header", nullptr);
    sqlite3* raw = nullptr;
    const std::string name = inMemory                      ? std::string(":memory:")
                             : access == Access::Immutable ? fileUri(path, "immutable=1")
                                                           : path;
    const int flags = writing ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                              : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    auto db = std::make_unique<SettingsDb>(raw, path);
    if (rc != SQLITE_OK) return failed(rc, std::move(db));
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    if (writing && sqlite3_db_readonly(raw, "main") == 1) {
        Attempt a = failed(SQLITE_READONLY, std::move(db));
        a.reason = "it can only be opened read-only";
        return a;
    }

    // SQLite reads the header lazily: this first read is where garbage shows (SQLITE_NOTADB).
    long long appId = 0;
    if ((rc = queryInt(raw, "PRAGMA application_id", appId)) != SQLITE_OK)
        return failed(rc, std::move(db));
    std::string check;
    if ((rc = queryLines(raw, "PRAGMA quick_check(5)", check)) != SQLITE_OK)
        return failed(rc, std::move(db));
    if (check != "ok" && reportsReadError(check)) {
        Attempt a = failed(SQLITE_IOERR_READ, std::move(db));
        a.reason = "a read failed during quick_check (" + oneLine(check) + ")";
        return a;
    }
    if (check != "ok") return damaged("quick_check: " + oneLine(check), std::move(db));

    if (appId != kApplicationId) {
        long long objects = 0;
        if ((rc = queryInt(raw, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK)
            return failed(rc, std::move(db));
        // A sound database of another program may sit at a mistyped path: never move it.
        if (objects > 0)
            return foreign("it is a database of another program (application_id " +
                               std::to_string(appId) + "); left untouched",
                           std::move(db));
    } else {
        long long version = 0;
        if ((rc = queryInt(raw, "PRAGMA user_version", version)) != SQLITE_OK)
            return failed(rc, std::move(db));
        if (version > kSchemaVersion)
            return foreign("it was written by a newer version (layout " + std::to_string(version) +
                               "); left untouched",
                           std::move(db));
    }

    // Ours by its header, yet the table does not fit: broken, not foreign. Checked before
    // anything is written, so the file is set aside exactly as it was found.
    const bool ours = appId == kApplicationId;
    if (ours && (rc = db->prepareAll()) != SQLITE_OK) {
        if ((rc & 0xff) != SQLITE_ERROR) return failed(rc, std::move(db));
        std::string why = "its settings table has another layout (" + db->error() + ")";
        return damaged(std::move(why), std::move(db));
    }
    if (!inMemory && writing) {
        // WAL with synchronous=NORMAL: a commit write()s its frames to the -wal file before
        // sqlite3_step() returns, so a completed write is in the kernel and survives the
        // process dying at any instant (kill -9, a crash, the phone's OS reclaiming the app).
        // Checkpoints fsync before copying frames back. Only an OS crash or power cut can drop
        // the newest commits, and even then the store stays consistent: recovery stops at the
        // last commit whose frame checksums hold. FULL would add an fsync to every write on
        // the main thread, a stall of tens of milliseconds on phone flash.
        std::string mode;
        if ((rc = queryLines(raw, "PRAGMA journal_mode = WAL", mode)) != SQLITE_OK)
            return failed(rc, std::move(db));
        if (mode != "wal")
            logWarning(path + " runs with journal mode '" + mode + "' instead of WAL");
        if ((rc = exec(raw, "PRAGMA synchronous = NORMAL")) != SQLITE_OK)
            return failed(rc, std::move(db));
    }
    // Also proves, before play starts, that the store takes writes (no lock held elsewhere).
    if (writing && (rc = createSchema(raw, !ours)) != SQLITE_OK) return failed(rc, std::move(db));
    if (!ours && writing && (rc = db->prepareAll()) != SQLITE_OK) return failed(rc, std::move(db));
    return {Verdict::Ready, {}, std::move(db)};
}

// Opens the store, trying again while the trouble may pass: a failure the system calls
// transient (no file handle, an I/O error), and a damage report until the next clean open
// confirms it, since one failed read can make a sound file look malformed. A damage report
// no second open confirms counts as an I/O error.
Attempt settledOpen(const std::string& file, Access access, std::span<const int> delaysMs,
                    int busyTimeoutMs, int& attempts) {
    Attempt a = attemptOpen(file, access, busyTimeoutMs);
    attempts = 1;
    bool damagedBefore = false;
    for (const int delayMs : delaysMs) {
        const bool damagedNow = a.verdict == Verdict::Damaged;
        if (damagedNow && damagedBefore) return a;
        // A lock was already waited for by SQLite's busy timeout.
        if (!damagedNow && (a.verdict != Verdict::Transient || isLock(a.rc))) return a;
        damagedBefore = damagedNow;
        a.db.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        a = attemptOpen(file, access, busyTimeoutMs);
        ++attempts;
    }
    if (a.verdict == Verdict::Damaged && !damagedBefore) {
        a.verdict = Verdict::Transient;
        a.rc = SQLITE_IOERR;
        a.reason = "it looked damaged on the last try only (" + a.reason + ")";
    }
    return a;
}

// Copies a store that cannot be written into memory, where this run keeps its changes.
Attempt copyIntoMemory(const SettingsDb& from) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    auto mem = std::make_unique<SettingsDb>(raw, std::string());
    if (rc != SQLITE_OK) return failed(rc, std::move(mem));
    sqlite3_extended_result_codes(raw, 1);
    // A copy into memory needs the source's page size, settable only while the copy is empty.
    long long pageSize = 0;
    rc = queryInt(from.handle(), "PRAGMA page_size", pageSize);
    if (rc == SQLITE_OK) rc = exec(raw, "PRAGMA page_size = " + std::to_string(pageSize));
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(raw, "main", from.handle(), "main");
        if (!b) return failed(sqlite3_errcode(raw), std::move(mem));
        rc = sqlite3_backup_step(b, -1);
        const int finish = sqlite3_backup_finish(b);
        rc = rc == SQLITE_DONE ? finish : rc;
    }
    // A store whose header we never wrote (an empty file) has no table yet.
    if (rc == SQLITE_OK) rc = createSchema(raw, false);
    if (rc == SQLITE_OK) rc = mem->prepareAll();
    if (rc != SQLITE_OK) return failed(rc, std::move(mem));
    return {Verdict::Ready, {}, std::move(mem)};
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    char buf[32] = "unknown-time";
    if (const std::tm* t = std::gmtime(&now)) std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", t);
    return buf;
}

bool taken(const std::string& target) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))) return true;
    for (const char* side : kSideFiles)
        if (fs::exists(fs::symlink_status(target + side, ec))) return true;
    return false;
}

struct SetAside {
    std::string target; // empty when the store file itself could not be moved
    std::string problem;
};

// Moves the store file and its journal files to `<file>.corrupt-<UTC time>[-n]`, keeping the
// SQLite naming so the copy can still be opened with its WAL. Side files go first: a stale
// WAL left beside a fresh store would be replayed into it.
SetAside setAside(const std::string& file) {
    const std::string base = file + ".corrupt-" + utcStamp();
    SetAside out{base, {}};
    for (int n = 2; taken(out.target); ++n)
        out.target = base + "-" + std::to_string(n);
    std::error_code ec;
    for (const char* side : kSideFiles) {
        const std::string from = file + side;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, out.target + side, ec);
        if (ec) {
            out.problem = "could not move " + from + ": " + ec.message();
            out.target.clear();
            return out;
        }
    }
    fs::rename(file, out.target, ec);
    if (ec) {
        out.problem = ec.message();
        out.target.clear();
    }
    return out;
}

} // namespace

SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() = default;

std::string SettingsStore::defaultFileIn(const std::string& dir) {
    if (dir.empty() || dir.back() == '/' || dir.back() == '\\') return dir + "settings.db";
    return dir + "/settings.db";
}

bool SettingsStore::open(const std::string& file) {
    close();
    if (file.empty()) {
        openInMemory("no store file given");
        return false;
    }
    int attempts = 0;
    Attempt a = settledOpen(file, Access::ReadWrite, kRetryDelaysMs, kBusyTimeoutMs, attempts);
    if (a.verdict == Verdict::Ready) {
        if (attempts > 1)
            logWarning("opened store " + file + " at attempt " + std::to_string(attempts));
        db_ = std::move(a.db);
        return true;
    }
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) && fs::exists(file, ec)) {
        a.verdict = Verdict::Foreign;
        a.reason = "it is not a regular file";
    }
    switch (a.verdict) {
    case Verdict::Damaged:
        return replaceDamaged(file, a.reason, std::move(a.db));
    case Verdict::ReadOnly:
        a.db.reset();
        return readWithoutSaving(file, "cannot be written (" + a.reason + ")", false);
    case Verdict::Transient:
        a.db.reset();
        // The lock's holder has been waited for once already.
        return readWithoutSaving(file, "cannot be opened now (" + a.reason + ")", isLock(a.rc));
    default:
        a.db.reset();
        openInMemory("cannot open store " + file + " (" + a.reason + ")");
        return false;
    }
}

bool SettingsStore::readWithoutSaving(const std::string& file, const std::string& trouble,
                                      bool locked) {
    const int busyMs = locked ? 0 : kBusyTimeoutMs;
    int attempts = 0;
    Attempt r = settledOpen(file, Access::ReadOnly, kReadOnlyRetryDelaysMs, busyMs, attempts);
    // Read-only WAL needs a -shm it may create; in a read-only folder only an immutable read
    // works. Never after a lock: an immutable reader would not see the holder's writes.
    if ((r.verdict == Verdict::ReadOnly || r.verdict == Verdict::Transient) && !isLock(r.rc)) {
        r.db.reset();
        r = settledOpen(file, Access::Immutable, kReadOnlyRetryDelaysMs, busyMs, attempts);
    }
    if (r.verdict == Verdict::Damaged) return replaceDamaged(file, r.reason, std::move(r.db));
    if (r.verdict == Verdict::Ready) {
        Attempt copy = copyIntoMemory(*r.db);
        r.db.reset();
        if (copy.verdict == Verdict::Ready) {
            logError("store " + file + " " + trouble +
                     ": its settings were read, but changes this session are kept in memory "
                     "and will not be saved; the file is left as it is");
            db_ = std::move(copy.db);
            return false;
        }
        r.reason = copy.reason;
    }
    r.db.reset();
    if (isLock(r.rc)) {
        // Held exclusively by another program: not even its coins can be read.
        openInMemory("store " + file + " " + trouble +
                     " and another program keeps it locked even for reading (" + r.reason +
                     "), so coins and settings start from their defaults this session; the "
                     "file is left as it is");
        return false;
    }
    openInMemory("store " + file + " " + trouble + " and could not be read either (" + r.reason +
                 "); the file is left as it is");
    return false;
}

bool SettingsStore::replaceDamaged(const std::string& file, const std::string& reason,
                                   std::unique_ptr<internal::SettingsDb> damagedDb) {
    if (damagedDb) damagedDb->keepWalOnClose();
    damagedDb.reset(); // closed before its files move
    const SetAside aside = setAside(file);
    if (aside.target.empty()) {
        openInMemory("store " + file + " is unusable (" + reason +
                     ") and could not be moved aside (" + aside.problem + "); it is left as it is");
        return false;
    }
    Attempt fresh = attemptOpen(file);
    if (fresh.verdict != Verdict::Ready) {
        fresh.db.reset();
        openInMemory("store " + file + " is unusable (" + reason + "); moved it to " +
                     aside.target + ", but a fresh store could not be made (" + fresh.reason + ")");
        return false;
    }
    logError("store " + file + " is unusable (" + reason + "); moved it to " + aside.target +
             " and started a fresh store");
    db_ = std::move(fresh.db);
    return true;
}

void SettingsStore::openInMemory(const std::string& why) const {
    Attempt a = attemptOpen({});
    if (a.verdict != Verdict::Ready) {
        logError(why + "; even an in-memory store failed (" + a.reason +
                 "), settings are not kept");
        return;
    }
    logError(why + ": settings are kept in memory for this session only and will not be saved");
    db_ = std::move(a.db);
}

bool SettingsStore::write(const std::string& what,
                          const std::function<int(internal::SettingsDb&)>& op) {
    SettingsDb* d = db();
    if (!d) return false;
    int rc = op(*d);
    // A read error inside a write may pass (a flaky card, a disk waking up): once more.
    if ((rc & 0xff) == SQLITE_IOERR && !d->file().empty()) rc = op(*d);
    if (rc == SQLITE_DONE) return true;
    const std::string why = d->failure();
    if (d->file().empty() || !fileStoppedTakingWrites(rc)) {
        logError("could not " + what + " in " + d->where() + ": " + why);
        return false;
    }
    // The file stopped taking writes mid-run (disk full, a lock, a read-only remount): play on
    // from a copy in memory rather than drop this change and every later one.
    Attempt copy = copyIntoMemory(*d);
    if (copy.verdict != Verdict::Ready) {
        logError("could not " + what + " in " + d->where() + ": " + why +
                 "; keeping the settings in memory failed too (" + copy.reason + ")");
        return false;
    }
    const std::string file = d->file();
    db_ = std::move(copy.db);
    const int again = op(*db_);
    logError("could not " + what + " in store " + file + " (" + why +
             "): from now on changes are kept in memory for this session and will not be saved" +
             (again == SQLITE_DONE ? "" : "; the change was lost: " + db_->failure()));
    return again == SQLITE_DONE;
}

void SettingsStore::close() {
    db_.reset();
    known_.clear();
}

bool SettingsStore::persistent() const {
    return db_ && !db_->file().empty();
}

const std::string& SettingsStore::file() const {
    static const std::string none;
    return db_ ? db_->file() : none;
}

internal::SettingsDb* SettingsStore::db() const {
    if (!db_) openInMemory("the store was used before open()");
    return db_.get();
}

namespace {

// The row the get statement stands on, as the store knows values.
template <typename Known> Known rowValue(sqlite3_stmt* q) {
    Known k;
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    if (type && std::strcmp(type, "int") == 0 && sqlite3_column_type(q, 1) == SQLITE_INTEGER) {
        k.kind = Known::Int;
        k.number = sqlite3_column_int64(q, 1);
    } else if (type && std::strcmp(type, "string") == 0 &&
               sqlite3_column_type(q, 2) == SQLITE_TEXT) {
        k.kind = Known::Text;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q, 2));
        // Length from SQLite, not strlen: values may hold NUL bytes.
        k.text.assign(text, static_cast<size_t>(sqlite3_column_bytes(q, 2)));
    } else {
        k.kind = Known::Other;
    }
    return k;
}

bool fitsInt(long long v) {
    return v >= INT_MIN && v <= INT_MAX;
}

} // namespace

const SettingsStore::Known* SettingsStore::lookup(const std::string& key) const {
    SettingsDb* d = db();
    std::string why = "no store";
    if (d) {
        StmtUse q(d->get);
        bool row = false;
        if (d->runRead(q, key, row, why)) {
            Known& k = known_[key];
            k = row ? rowValue<Known>(q) : Known{};
            return &k;
        }
    }
    const auto it = known_.find(key);
    logError("could not read " + shown(key) + " from " + (d ? d->where() : "the store") + ": " +
             why +
             (it == known_.end() ? "; it was not read before, so the default stands in"
                                 : "; using the value last read or written"));
    return it == known_.end() ? nullptr : &it->second;
}

int SettingsStore::getInt(const std::string& key, int def) const {
    const Known* k = lookup(key);
    if (!k || k->kind != Known::Int || !fitsInt(k->number)) return def;
    return static_cast<int>(k->number);
}

void SettingsStore::setInt(const std::string& key, int value) {
    const bool done = write("save " + shown(key), [&](SettingsDb& d) {
        StmtUse q(d.put);
        int rc = bindText(q, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_bind_text(q, 2, "int", -1, SQLITE_STATIC);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(q, 3, value);
        if (rc == SQLITE_OK) rc = sqlite3_bind_null(q, 4);
        return d.step(q, rc);
    });
    if (done) known_[key] = {Known::Int, value, {}};
}

std::optional<int> SettingsStore::addInt(const std::string& key, int delta, int def) {
    int sum = 0;
    const bool done =
        write("add " + std::to_string(delta) + " to " + shown(key), [&](SettingsDb& d) {
            sqlite3* h = d.handle();
            int rc = exec(h, "BEGIN IMMEDIATE");
            if (rc != SQLITE_OK) return d.noteFailure(rc);
            // Undone on every way out but the commit, so a failure leaves the value as it was.
            const auto undo = [&](int failure) {
                d.noteFailure(failure);
                exec(h, "ROLLBACK");
                return failure;
            };
            long long current = def;
            {
                StmtUse q(d.get);
                bool row = false;
                std::string why;
                if (!d.runRead(q, key, row, why)) return undo(sqlite3_errcode(h));
                if (row) {
                    const Known k = rowValue<Known>(q);
                    if (k.kind == Known::Int && fitsInt(k.number)) current = k.number;
                }
            }
            sum = static_cast<int>(std::clamp<long long>(current + delta, INT_MIN, INT_MAX));
            {
                StmtUse q(d.put);
                rc = bindText(q, 1, key);
                if (rc == SQLITE_OK) rc = sqlite3_bind_text(q, 2, "int", -1, SQLITE_STATIC);
                if (rc == SQLITE_OK) rc = sqlite3_bind_int(q, 3, sum);
                if (rc == SQLITE_OK) rc = sqlite3_bind_null(q, 4);
                if (rc != SQLITE_OK) return undo(rc);
                if ((rc = sqlite3_step(q)) != SQLITE_DONE) return undo(rc);
            }
            if ((rc = exec(h, "COMMIT")) != SQLITE_OK) return undo(rc);
            return SQLITE_DONE;
        });
    if (!done) return std::nullopt;
    known_[key] = {Known::Int, sum, {}};
    return sum;
}

std::string SettingsStore::getString(const std::string& key, const std::string& def) const {
    const Known* k = lookup(key);
    return k && k->kind == Known::Text ? k->text : def;
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    const bool done = write("save " + shown(key), [&](SettingsDb& d) {
        StmtUse q(d.put);
        int rc = bindText(q, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_bind_text(q, 2, "string", -1, SQLITE_STATIC);
        if (rc == SQLITE_OK) rc = sqlite3_bind_null(q, 3);
        if (rc == SQLITE_OK) rc = bindText(q, 4, value);
        return d.step(q, rc);
    });
    if (done) known_[key] = {Known::Text, 0, value};
}

bool SettingsStore::hasKey(const std::string& key) const {
    const Known* k = lookup(key);
    return k && k->kind != Known::Absent;
}

void SettingsStore::deleteKey(const std::string& key) {
    const bool done = write("delete " + shown(key), [&](SettingsDb& d) {
        StmtUse q(d.erase);
        return d.step(q, bindText(q, 1, key));
    });
    if (done) known_[key] = {};
}

void SettingsStore::deleteAll() {
    const bool done = write("delete every key", [](SettingsDb& d) {
        StmtUse q(d.eraseAll);
        return d.step(q, SQLITE_OK);
    });
    if (done) known_.clear();
}

} // namespace eng
