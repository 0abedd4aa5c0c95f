#pragma once
// Where the game keeps its data on this platform.
#include <string>

namespace eng {

/// The per-user data folder (the platform's user folder), ending in a separator; empty if unavailable.
std::string defaultDataDir();

} // namespace eng
