#include "engine/services/settings_open_policy.h"

#include "engine/services/store_snapshot.h"

#include "eng/services/settings_store.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

namespace eng {

namespace fs = std::filesystem;
using namespace internal;

namespace {

constexpr int kApplicationId = 0x4C565354; // "LVST" in the header: the file is ours
constexpr int kSchemaVersion = 1;
// Pauses before trying again a store that could not be opened right now (no file handle, an
// I/O error) or looked damaged once; a lock is never waited for at start, since a store of
// ours opens and reads under another program's write lock. About 0.6 s in all.
constexpr int kRetryDelaysMs[] = {20, 40, 80, 160, 320};
// Reading a copy of a store that cannot be written: one more try after a failed read.
constexpr int kCopyRetryDelayMs = 20;
constexpr const char* kSideFiles[] = {"-wal", "-journal", "-shm"};

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS settings("
                                     " key TEXT PRIMARY KEY NOT NULL,"
                                     " type TEXT NOT NULL CHECK (type IN ('int', 'string')),"
                                     " int_value INTEGER,"
                                     " text_value TEXT"
                                     ") WITHOUT ROWID";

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

} // namespace

namespace internal {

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

} // namespace internal

namespace {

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

// quick_check answers in one multi-line row headed by the schema name; a log entry is one line.
std::string oneLine(std::string text) {
    static constexpr std::string_view kHead = "*** in database main ***\n";
    if (text.starts_with(kHead)) text.erase(0, kHead.size());
    for (size_t at; (at = text.find('\n')) != std::string::npos;)
        text.replace(at, 1, "; ");
    return text;
}

// Writes the schema and our header marks in one transaction, so a kill leaves all or none.
// why: the reason of a failure, taken before the rollback, whose own message would hide it.
int createSchema(sqlite3* db, bool markHeader, std::string& why) {
    int rc = exec(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = exec(db, kCreateTable);
    if (rc == SQLITE_OK && markHeader)
        rc = exec(db, "PRAGMA application_id = " + std::to_string(kApplicationId) +
                          "; PRAGMA user_version = " + std::to_string(kSchemaVersion));
    if (rc == SQLITE_OK) rc = exec(db, "COMMIT");
    if (rc == SQLITE_OK) return rc;
    why = describe(rc, db);
    if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
    return rc;
}

Attempt failedSchema(int rc, std::string why, std::unique_ptr<SettingsDb> db) {
    Attempt a = failed(rc, std::move(db));
    a.reason = "the settings table could not be made (" + std::move(why) + ")";
    return a;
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

// Checks what an open connection holds and prepares it: ours and sound, damaged, or not ours
// to use. onFile: the store's file itself, which is made ready for the game's writes.
Attempt checkAndPrepare(std::unique_ptr<SettingsDb> db, bool onFile) {
    sqlite3* raw = db->handle();
    const std::string& path = db->file();
    int rc = SQLITE_OK;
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
    if (onFile) {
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
    // A store of ours is not written at open: another program's write lock lets it be read,
    // and the game's changes wait for the lock to go.
    if (!ours) {
        std::string why;
        if ((rc = createSchema(raw, onFile, why)) != SQLITE_OK)
            return failedSchema(rc, std::move(why), std::move(db));
        if ((rc = db->prepareAll()) != SQLITE_OK) return failed(rc, std::move(db));
    }
    return {Verdict::Ready, {}, std::move(db)};
}

// Opens, checks and prepares a store; an empty path means in memory.
Attempt attemptOpen(const std::string& path) {
    const bool inMemory = path.empty();
    if (!inMemory && lacksSqliteHeader(path))
        return damaged("file is not a database: it lacks the SQLite header", nullptr);
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(inMemory ? ":memory:" : path.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto db = std::make_unique<SettingsDb>(raw, path);
    if (rc != SQLITE_OK) return failed(rc, std::move(db));
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    if (!inMemory && sqlite3_db_readonly(raw, "main") == 1) {
        Attempt a = failed(SQLITE_READONLY, std::move(db));
        a.reason = "it can only be opened read-only";
        return a;
    }
    return checkAndPrepare(std::move(db), !inMemory);
}

// The store as its file and WAL were last committed, read into memory without taking a lock
// or writing anything beside the file: a view that can read a store no connection may open
// for writing, and the clean read that has to show damage before a store is set aside.
Attempt readCopy(const std::string& file) {
    StoreImage image = readStoreImage(file);
    if (image.outcome != StoreImage::Read) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kCopyRetryDelayMs));
        image = readStoreImage(file);
    }
    if (image.outcome != StoreImage::Read) {
        Attempt a;
        a.rc = SQLITE_IOERR_READ;
        a.reason = image.problem;
        return a;
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    auto db = std::make_unique<SettingsDb>(raw, std::string());
    if (rc != SQLITE_OK) return failed(rc, std::move(db));
    sqlite3_extended_result_codes(raw, 1);
    if (!image.bytes.empty()) {
        const auto size = static_cast<sqlite3_int64>(image.bytes.size());
        auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(image.bytes.size()));
        if (!bytes) return failed(SQLITE_NOMEM, std::move(db));
        std::memcpy(bytes, image.bytes.data(), image.bytes.size());
        rc = sqlite3_deserialize(raw, "main", bytes, size, size,
                                 SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
        if (rc != SQLITE_OK) return failed(rc, std::move(db));
    }
    return checkAndPrepare(std::move(db), false);
}

// Opens the store, trying again while the trouble may pass: a failure the system calls
// transient (no file handle, an I/O error), and a damage report until the next clean open
// confirms it, since one failed read can make a sound file look malformed. A damage report
// no second open confirms counts as an I/O error.
Attempt settledOpen(const std::string& file, std::span<const int> delaysMs, int& attempts) {
    Attempt a = attemptOpen(file);
    attempts = 1;
    bool damagedBefore = false;
    for (const int delayMs : delaysMs) {
        const bool damagedNow = a.verdict == Verdict::Damaged;
        if (damagedNow && damagedBefore) return a;
        // A lock is not waited for: what can be read is read at once.
        if (!damagedNow && (a.verdict != Verdict::Transient || isLock(a.rc))) return a;
        damagedBefore = damagedNow;
        a.db.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        a = attemptOpen(file);
        ++attempts;
    }
    if (a.verdict == Verdict::Damaged && !damagedBefore) {
        a.verdict = Verdict::Transient;
        a.rc = SQLITE_IOERR;
        a.reason = "it looked damaged on the last try only (" + a.reason + ")";
    }
    return a;
}

} // namespace

namespace internal {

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
    std::string why;
    if (rc == SQLITE_OK && (rc = createSchema(raw, false, why)) != SQLITE_OK)
        return failedSchema(rc, std::move(why), std::move(mem));
    if (rc == SQLITE_OK) rc = mem->prepareAll();
    if (rc != SQLITE_OK) return failed(rc, std::move(mem));
    return {Verdict::Ready, {}, std::move(mem)};
}

} // namespace internal

namespace {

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

// A store an older version made readable by everyone becomes the player's own, with the files
// SQLite keeps beside it (they take the store's mode when they are made).
void keepPrivate(const std::string& file) {
    constexpr auto kShared = fs::perms::group_all | fs::perms::others_all;
    std::error_code ec;
    for (const std::string& f : {file, file + "-wal", file + "-shm"}) {
        const fs::file_status st = fs::symlink_status(f, ec);
        if (!ec && fs::is_regular_file(st) && (st.permissions() & kShared) != fs::perms::none)
            fs::permissions(f, kShared, fs::perm_options::remove, ec);
    }
}

} // namespace
bool SettingsStore::open(const std::string& file) {
    close();
    if (file.empty()) {
        openInMemory("no store file given (the game has no data folder to keep one in)");
        return false;
    }
    int attempts = 0;
    Attempt a = settledOpen(file, kRetryDelaysMs, attempts);
    if (a.verdict == Verdict::Ready) {
        if (attempts > 1)
            logWarning("opened store " + file + " at attempt " + std::to_string(attempts));
        keepPrivate(file);
        db_ = std::move(a.db);
        return true;
    }
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) && fs::exists(file, ec)) {
        a.verdict = Verdict::Foreign;
        a.reason = "it is not a regular file";
    }
    switch (a.verdict) {
    case Verdict::Damaged: {
        // Two opens saw damage; a clean read of every byte has to show it too, or a disk that
        // fails or shortens reads would cost the player a sound store.
        Attempt clean = readCopy(file);
        if (clean.verdict == Verdict::Damaged)
            return replaceDamaged(file, a.reason, std::move(a.db));
        a.db.reset();
        if (clean.verdict == Verdict::Ready) {
            logError("store " + file + " looked damaged (" + a.reason +
                     "), but a clean read of it shows no damage: its settings were read, but "
                     "changes this session are kept in memory and will not be saved; the file "
                     "is left as it is");
            db_ = std::move(clean.db);
            return false;
        }
        openInMemory("store " + file + " looked damaged (" + a.reason +
                     "), but it could not be read cleanly to be sure (" + clean.reason +
                     "); the file is left as it is");
        return false;
    }
    case Verdict::ReadOnly:
        a.db.reset();
        return readWithoutSaving(file, "cannot be written (" + a.reason + ")");
    case Verdict::Transient:
        a.db.reset();
        return readWithoutSaving(file, "cannot be opened now (" + a.reason + ")");
    default:
        a.db.reset();
        openInMemory("cannot open store " + file + " (" + a.reason + ")");
        return false;
    }
}

bool SettingsStore::readWithoutSaving(const std::string& file, const std::string& trouble) {
    Attempt r = readCopy(file);
    if (r.verdict == Verdict::Ready) {
        logError("store " + file + " " + trouble +
                 ": its settings were read, but changes this session are kept in memory and "
                 "will not be saved; the file is left as it is");
        db_ = std::move(r.db);
        return false;
    }
    // Never set aside on what a copy showed: only a store that opens for writing is judged.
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

} // namespace eng
