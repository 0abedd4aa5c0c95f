#pragma once
// Where the game keeps its data on this platform.
#include <string>

namespace eng {

/// The per-user data folder (SDL_GetPrefPath), ending in a separator; empty if unavailable.
std::string defaultDataDir();

} // namespace eng
