#pragma once
// Where the game keeps its data on this platform.
#include <filesystem>
#include <string>

namespace eng {

/// The per-user data folder, ending in a separator and created if missing; empty (logged) if
/// unavailable. Desktop Linux: $XDG_DATA_HOME/Lathervale/; elsewhere the platform's user folder.
std::string defaultDataDir();

/// Desktop Linux: moves what an earlier version kept in `dir`/Lathervale up into `dir` (a name
/// `dir` already has stays in the old folder, which is then kept, and a warning says so).
void moveNestedDataUp(const std::filesystem::path& dir);

/// The base folder for per-user data on desktop Linux: $XDG_DATA_HOME, else $HOME/.local/share,
/// else passwdHome/.local/share. An empty or relative value counts as unset, as the XDG base
/// directory rules say; empty when there is no usable base at all.
std::string xdgDataHome(const char* xdgDataHomeVar, const char* homeVar,
                        const std::string& passwdHome);

/// From now on every file this process makes is its user's alone (0600) and every folder it
/// makes 0700: settings, caches and logs say what a child played. Folders that exist keep
/// their modes.
void keepFilesPrivate();

} // namespace eng
