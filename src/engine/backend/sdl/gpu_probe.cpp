#include "engine/backend/sdl/gpu_probe.h"

#include <SDL_syswm.h>

#include <cstdlib>
#include <initializer_list>

namespace eng::sdl {

bool displayHasGpu(SDL_Window* window) {
    // Mesa's own switch for "no GPU, please".
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && *soft != '0')
        return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    int opcode = 0, event = 0, error = 0;
    // DRI3 and DRI2 carry Mesa's GPU drivers, NV-GLX NVIDIA's.
    for (const char* ext : {"DRI3", "DRI2", "NV-GLX"})
        if (XQueryExtension(info.info.x11.display, ext, &opcode, &event, &error)) return true;
    return false;
#else
    (void)window;
    return true;
#endif
}

} // namespace eng::sdl
