#pragma once
// Stored settings: integers and strings by case-sensitive key, kept in a SQLite file where
// every write is committed at once. A read the file fails is answered with the value last read
// or written for that key, never with a default standing in for a value. While another
// program holds the file's write lock, changes wait in memory (reads answer with them) and
// are saved once it lets go. Main thread only.
#include <memory>
#include <string>
#include <unordered_map>

#include "eng/core/result.h"

namespace eng {

namespace internal {
class SettingsDb;
struct Change;
} // namespace internal

class SettingsStore {
  public:
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The store's file inside a per-user data folder (as SDL_GetPrefPath returns it).
    static std::string defaultFileIn(const std::string& dir);

    /// Opens or creates the store at file. Only a file found damaged by two opens in a row and
    /// by a clean read of every byte is moved aside (to `<file>.corrupt-<time>`) and replaced
    /// by a fresh store; a read error is tried again, and one that cannot be written or opened
    /// now is read into memory as last committed and left untouched. False: nothing will be
    /// saved.
    bool open(const std::string& file);
    /// Closes the store, first saving changes that waited for a lock (waiting a moment for
    /// it); later use before the next open() keeps settings in memory only.
    void close();
    /// Saves changes that wait for another program's write lock, if it let go; never waits
    /// for it. The engine calls it every frame.
    void flush();
    /// True while the settings are saved to a file (false before open() or after a fallback).
    bool persistent() const;
    /// The file backing the store; empty while in memory.
    const std::string& file() const;

    /// The integer stored at key; def when absent or stored as a string. When the file cannot
    /// be read, the value last read or written this session (def if there is none, logged).
    int getInt(const std::string& key, int def = 0) const;
    /// Stores an integer at key, replacing whatever was there.
    void setInt(const std::string& key, int value);
    /// Adds delta to the integer at key (def when absent or a string) in one transaction, the
    /// sum held within the int range. The new value; failed (and logged, in the same words)
    /// when the store could not read or write it, and then nothing changed. For counters: a
    /// total is never written from a value that was not read.
    Result<int> addInt(const std::string& key, int delta, int def = 0);
    /// The string stored at key; def when absent or stored as an integer.
    std::string getString(const std::string& key, const std::string& def = "") const;
    /// Stores a string at key, replacing whatever was there.
    void setString(const std::string& key, const std::string& value);
    /// True when key holds a value of either type.
    bool hasKey(const std::string& key) const;
    /// Removes key (nothing happens when it is absent).
    void deleteKey(const std::string& key);
    /// Removes every key.
    void deleteAll();

  private:
    // A key's value as last read or written: what a failed read is answered with.
    struct Known {
        enum Kind { Absent, Int, Text, Other } kind = Absent;
        long long number = 0;
        std::string text;
    };

    enum class Outcome { Saved, Waiting };

    internal::SettingsDb* db() const;
    const Known* lookup(const std::string& key) const;
    void openInMemory(const std::string& why) const;
    bool readWithoutSaving(const std::string& file, const std::string& trouble);
    bool replaceDamaged(const std::string& file, const std::string& reason,
                        std::unique_ptr<internal::SettingsDb> damagedDb);
    /// Failed: the change was dropped, and the error is what was logged.
    Result<Outcome> write(const std::string& what, const internal::Change& change,
                          int* sum = nullptr);
    int writeWaiting(int busyWaitMs, int* sum, bool announce);
    Result<> toMemory(const std::string& what, const std::string& why, int* sum);

    // Opened lazily in memory when used before open(), hence mutable.
    mutable std::unique_ptr<internal::SettingsDb> db_;
    mutable std::unordered_map<std::string, Known> known_;
};

/// The running engine's settings store.
SettingsStore& settings();

} // namespace eng
