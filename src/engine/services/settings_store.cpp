#include "platform/settings_store.h"

#include "engine/services/settings_db.h"
#include "engine/services/settings_open_policy.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace eng {

using namespace internal;

namespace {

// Keys are arbitrary strings; keep log lines readable when one is huge.
std::string shown(const std::string& key) {
    constexpr size_t kMax = 80;
    return "'" + (key.size() <= kMax ? key : key.substr(0, kMax) + "...") + "'";
}

} // namespace

SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() = default;

std::string SettingsStore::defaultFileIn(const std::string& dir) {
    if (dir.empty() || dir.back() == '/' || dir.back() == '\\') return dir + "settings.db";
    return dir + "/settings.db";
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
