#pragma once
// Stored settings: integers and strings by case-sensitive key, kept in a SQLite file where
// every write is committed at once. Main thread only.
#include <functional>
#include <memory>
#include <string>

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

    /// Opens or creates the store at file. Only a file proven damaged is moved aside (to
    /// `<file>.corrupt-<time>`) and replaced by a fresh store; one that cannot be written or
    /// opened now is read into memory and left untouched. False: nothing will be saved.
    bool open(const std::string& file);
    /// Closes the store; later use before the next open() keeps settings in memory only.
    void close();
    /// True while the settings are saved to a file (false before open() or after a fallback).
    bool persistent() const;
    /// The file backing the store; empty while in memory.
    const std::string& file() const;

    /// The integer stored at key; def when absent or stored as a string.
    int getInt(const std::string& key, int def = 0) const;
    /// Stores an integer at key, replacing whatever was there.
    void setInt(const std::string& key, int value);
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
    internal::SettingsDb* db() const;
    void openInMemory(const std::string& why) const;
    bool readWithoutSaving(const std::string& file, const std::string& trouble);
    bool replaceDamaged(const std::string& file, const std::string& reason,
                        std::unique_ptr<internal::SettingsDb> damagedDb);
    void write(const std::string& what, const std::function<int(internal::SettingsDb&)>& op);

    // Opened lazily in memory when used before open(), hence mutable.
    mutable std::unique_ptr<internal::SettingsDb> db_;
};

/// The running engine's settings store.
SettingsStore& settings();

} // namespace eng
