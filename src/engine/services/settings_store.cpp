#include "eng/services/settings_store.h"

#include "engine/services/settings_db.h"
#include "engine/services/settings_open_policy.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace eng {

using namespace internal;

namespace {

// How long closing the store waits for another program to let go of its write lock, so that
// changes that waited for it are saved after all. The game has no frame to keep by then.
constexpr int kCloseWaitMs = 1000;

// Keys are arbitrary strings; keep log lines readable when one is huge.
std::string shown(const std::string& key) {
    constexpr size_t kMax = 80;
    std::string out = "'";
    out.append(key, 0, kMax);
    if (key.size() > kMax) out += "...";
    return out += "'";
}

bool isLock(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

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

int putInt(SettingsDb& d, const std::string& key, int value) {
    StmtUse q(d.put);
    int rc = bindText(q, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(q, 2, "int", -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(q, 3, value);
    if (rc == SQLITE_OK) rc = sqlite3_bind_null(q, 4);
    return d.step(q, rc);
}

// Runs one change inside whatever transaction is open; SQLITE_DONE when it was made.
template <typename Known> int apply(SettingsDb& d, const Change& c, int* sum) {
    switch (c.kind) {
    case Change::SetInt:
        return putInt(d, c.key, c.number);
    case Change::SetString: {
        StmtUse q(d.put);
        int rc = bindText(q, 1, c.key);
        if (rc == SQLITE_OK) rc = sqlite3_bind_text(q, 2, "string", -1, SQLITE_STATIC);
        if (rc == SQLITE_OK) rc = sqlite3_bind_null(q, 3);
        if (rc == SQLITE_OK) rc = bindText(q, 4, c.text);
        return d.step(q, rc);
    }
    case Change::Delete: {
        StmtUse q(d.erase);
        return d.step(q, bindText(q, 1, c.key));
    }
    case Change::DeleteAll: {
        StmtUse q(d.eraseAll);
        return d.step(q, SQLITE_OK);
    }
    case Change::AddInt: {
        long long current = c.def;
        {
            StmtUse q(d.get);
            bool row = false;
            std::string why;
            if (!d.runRead(q, c.key, row, why)) return d.noteFailure(sqlite3_errcode(d.handle()));
            if (row) {
                const Known k = rowValue<Known>(q);
                if (k.kind == Known::Int && fitsInt(k.number)) current = k.number;
            }
        }
        const int total =
            static_cast<int>(std::clamp<long long>(current + c.number, INT_MIN, INT_MAX));
        if (sum) *sum = total;
        return putInt(d, c.key, total);
    }
    }
    return SQLITE_MISUSE;
}

// Runs changes in one transaction: all are made or none. The busy wait is the connection's.
template <typename Known>
int applyAll(SettingsDb& d, const std::vector<Change>& changes, int* sum) {
    sqlite3* h = d.handle();
    int rc = exec(h, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return d.noteFailure(rc);
    for (const Change& c : changes) {
        if ((rc = apply<Known>(d, c, sum)) != SQLITE_DONE) {
            exec(h, "ROLLBACK"); // after noting why: the rollback's own message would hide it
            return rc;
        }
    }
    if ((rc = exec(h, "COMMIT")) != SQLITE_OK) {
        d.noteFailure(rc);
        exec(h, "ROLLBACK");
        return rc;
    }
    return SQLITE_DONE;
}

} // namespace

SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() {
    close();
}

std::string SettingsStore::defaultFileIn(const std::string& dir) {
    if (dir.empty() || dir.back() == '/' || dir.back() == '\\') return dir + "settings.db";
    return dir + "/settings.db";
}

int SettingsStore::writeWaiting(int busyWaitMs, int* sum, bool announce) {
    SettingsDb& d = *db_;
    sqlite3_busy_timeout(d.handle(), busyWaitMs);
    const int rc = applyAll<Known>(d, d.waiting, sum);
    sqlite3_busy_timeout(d.handle(), kBusyTimeoutMs);
    if (rc != SQLITE_DONE) return rc;
    if (announce)
        logWarning("store " + d.file() + " takes writes again: the " +
                   std::to_string(d.waiting.size()) + " changes that waited were saved");
    d.waiting.clear();
    return rc;
}

Result<> SettingsStore::toMemory(const std::string& what, const std::string& why, int* sum) {
    SettingsDb& d = *db_;
    const std::string file = d.file();
    std::vector<Change> unsaved = std::move(d.waiting);
    d.waiting.clear();
    Attempt copy = copyIntoMemory(d);
    if (copy.verdict != Verdict::Ready) {
        const std::string message = "could not " + what + " in store " + file + ": " + why +
                                    "; keeping the settings in memory failed too (" + copy.reason +
                                    ")";
        logError(message);
        return fail(message);
    }
    db_ = std::move(copy.db);
    const int again = applyAll<Known>(*db_, unsaved, sum);
    const std::string message =
        "could not " + what + " in store " + file + " (" + why +
        "): from now on changes are kept in memory for this session and will not be saved" +
        (again == SQLITE_DONE ? "" : "; the change was lost: " + db_->failure());
    logError(message);
    if (again != SQLITE_DONE) return fail(message);
    return {};
}

Result<SettingsStore::Outcome> SettingsStore::write(const std::string& what, const Change& change,
                                                    int* sum) {
    SettingsDb* d = db();
    if (!d) return fail("no store");
    const bool onFile = !d->file().empty();
    // Behind changes that wait already, this one waits too: they are made in the order asked.
    const bool first = d->waiting.empty();
    d->waiting.push_back(change);
    int rc = writeWaiting(first ? kBusyTimeoutMs : 0, sum, !first);
    // A read error inside a write may pass (a flaky card, a disk waking up): once more.
    if ((rc & 0xff) == SQLITE_IOERR && onFile && first) {
        const std::string before = d->failure();
        rc = writeWaiting(kBusyTimeoutMs, sum, false);
        if (rc == SQLITE_DONE)
            logWarning("could not " + what + " in store " + d->file() + " at first (" + before +
                       "); it was saved when tried again");
    }
    if (rc == SQLITE_DONE) return Outcome::Saved;
    if (onFile && isLock(rc)) {
        // Another program holds the write lock: the change waits in memory, and later writes
        // and every frame try again without waiting, until it lets go.
        if (first)
            logWarning("store " + d->file() + " is locked by another program (" + d->failure() +
                       "): changes wait in memory and are saved once it lets go");
        return Outcome::Waiting;
    }
    const std::string why = d->failure();
    if (!onFile || !fileStoppedTakingWrites(rc)) {
        d->waiting.pop_back();
        const std::string message = "could not " + what + " in " + d->where() + ": " + why;
        logError(message);
        return fail(message);
    }
    // The file stopped taking writes mid-run (disk full, a read-only remount): play on from a
    // copy in memory rather than drop this change and every later one.
    return toMemory(what, why, sum).map([] { return Outcome::Saved; });
}

void SettingsStore::flush() {
    if (!db_ || db_->waiting.empty()) return;
    const int rc = writeWaiting(0, nullptr, true);
    if (rc == SQLITE_DONE || isLock(rc)) return;
    const std::string why = db_->failure();
    if (!fileStoppedTakingWrites(rc)) {
        logError("could not save " + std::to_string(db_->waiting.size()) +
                 " changes that waited in store " + db_->file() + ": " + why);
        db_->waiting.clear();
        return;
    }
    toMemory("save the changes that waited", why, nullptr);
}

void SettingsStore::close() {
    if (db_ && !db_->waiting.empty() && writeWaiting(kCloseWaitMs, nullptr, true) != SQLITE_DONE)
        logError("store " + db_->file() + " stayed locked by another program until the game " +
                 "closed (" + db_->failure() + "): " + std::to_string(db_->waiting.size()) +
                 " changes made while it was locked will not be saved");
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

const SettingsStore::Known* SettingsStore::lookup(const std::string& key) const {
    SettingsDb* d = db();
    // A change still waiting for the lock is newer than the file: it answers.
    if (d && d->waitsFor(key)) {
        static const Known absent;
        const auto it = known_.find(key);
        return it == known_.end() ? &absent : &it->second;
    }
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
    if (write("save " + shown(key), {Change::SetInt, key, value, {}, 0}))
        known_[key] = {Known::Int, value, {}};
}

Result<int> SettingsStore::addInt(const std::string& key, int delta, int def) {
    // Should the change have to wait for a lock, the sum is made from the value read now (the
    // file can be read while another program writes); the file gets the same addition later.
    const Known* before = lookup(key);
    const long long current =
        before && before->kind == Known::Int && fitsInt(before->number) ? before->number : def;
    int sum = static_cast<int>(std::clamp<long long>(current + delta, INT_MIN, INT_MAX));
    if (auto written = write("add " + std::to_string(delta) + " to " + shown(key),
                             {Change::AddInt, key, delta, {}, def}, &sum);
        !written)
        return fail(written.error().message);
    known_[key] = {Known::Int, sum, {}};
    return sum;
}

std::string SettingsStore::getString(const std::string& key, const std::string& def) const {
    const Known* k = lookup(key);
    return k && k->kind == Known::Text ? k->text : def;
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    if (write("save " + shown(key), {Change::SetString, key, 0, value, 0}))
        known_[key] = {Known::Text, 0, value};
}

bool SettingsStore::hasKey(const std::string& key) const {
    const Known* k = lookup(key);
    return k && k->kind != Known::Absent;
}

void SettingsStore::deleteKey(const std::string& key) {
    if (write("delete " + shown(key), {Change::Delete, key, 0, {}, 0})) known_[key] = {};
}

void SettingsStore::deleteAll() {
    if (write("delete every key", {Change::DeleteAll, {}, 0, {}, 0})) known_.clear();
}

} // namespace eng
