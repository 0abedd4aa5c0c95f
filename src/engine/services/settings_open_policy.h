#pragma once
// How the settings store is opened: what a failure says about the file, when to try again,
// what is set aside, and the copy into memory a store falls back to.
#include <memory>
#include <string>

#include "engine/services/settings_db.h"

namespace eng::internal {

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

struct Attempt {
    Verdict verdict = Verdict::Transient;
    std::string reason;
    std::unique_ptr<SettingsDb> db;
    int rc = SQLITE_OK; // what SQLite answered, when it refused
};

// Failures of a write that say the file, not the write, is the trouble.
bool fileStoppedTakingWrites(int rc);
// Copies a store that cannot be written into memory, where this run keeps its changes.
Attempt copyIntoMemory(const SettingsDb& from);

} // namespace eng::internal
