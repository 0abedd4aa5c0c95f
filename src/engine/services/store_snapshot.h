#pragma once
// A store's file and its WAL read into memory as the last commit left them, without writing
// or locking anything beside the file: what a run that cannot write shows, and the clean read
// that must confirm damage before a store is moved aside.
#include <sqlite3.h>

#include <string>
#include <vector>

namespace eng::internal {

struct StoreImage {
    enum Outcome {
        Read,      // every byte of both files read; bytes holds the database as last committed
        ReadFailed // a read failed or came up short: nothing is known about the contents
    } outcome = ReadFailed;
    std::vector<unsigned char> bytes; // a rollback-journal database image, ready to deserialize
    std::string problem;              // why a read failed
};

/// Reads file and file-wal through vfs (null: the default) and folds in every WAL frame up
/// to the last valid commit, as SQLite's own recovery would.
StoreImage readStoreImage(const std::string& file, sqlite3_vfs* vfs = nullptr);

} // namespace eng::internal
