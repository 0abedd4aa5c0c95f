#include "platform/paths.h"

#include <SDL.h>

namespace eng {

std::string defaultDataDir() {
    std::string dir;
    if (char* p = SDL_GetPrefPath("Lathervale", "Lathervale")) {
        dir = p;
        SDL_free(p);
    }
    return dir;
}

} // namespace eng
