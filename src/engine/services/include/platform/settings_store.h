#pragma once
// Stored settings: integers and strings by case-sensitive key, kept in a SQLite file where
// every write is committed at once. A read the file fails is answered with the value last read
// or written for that key, never with a default standing in for a value. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace eng {

namespace internal {
class SettingsDb;
}

class SettingsStore {
  public:
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The store's file inside a per-user data folder (as SDL_GetPrefPath returns it).
    static std::string defaultFileIn(const std::string& dir);

    /// Opens or creates the store at file. Only a file found damaged by two opens in a row is
    /// moved aside (to `<file>.corrupt-<time>`) and replaced by a fresh store; a read error
    /// is tried again, and one that cannot be written or opened now is read into memory and
    /// left untouched. False: nothing will be saved.
    bool open(const std::string& file);
    /// Closes the store; later use before the next open() keeps settings in memory only.
    void close();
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
    /// sum held within the int range. The new value; nullopt (logged) when the store could
    /// not read or write it, and then nothing changed. For counters: a total is never written
    /// from a value that was not read.
    std::optional<int> addInt(const std::string& key, int delta, int def = 0);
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

    internal::SettingsDb* db() const;
    const Known* lookup(const std::string& key) const;
    void openInMemory(const std::string& why) const;
    bool readWithoutSaving(const std::string& file, const std::string& trouble, bool locked);
    bool replaceDamaged(const std::string& file, const std::string& reason,
                        std::unique_ptr<internal::SettingsDb> damagedDb);
    bool write(const std::string& what, const std::function<int(internal::SettingsDb&)>& op);

    // Opened lazily in memory when used before open(), hence mutable.
    mutable std::unique_ptr<internal::SettingsDb> db_;
    mutable std::unordered_map<std::string, Known> known_;
};

/// The running engine's settings store.
SettingsStore& settings();

} // namespace eng
