#pragma once
// Whether a window's display can render with a GPU, asked before any GL library is loaded: on
// a display without one, GL falls back to an emulated rasteriser that costs far more memory
// and time than drawing the frame ourselves.
#include <SDL.h>

namespace eng::sdl {

/// False only when the display certainly offers no GPU rendering (an X server without any
/// direct-rendering extension, such as Xvfb or a VNC server); true elsewhere.
bool displayHasGpu(SDL_Window* window);

} // namespace eng::sdl
