#pragma once
// Drawing a sprite raster scaled (and turned) straight into an ARGB8888 surface, sampling the
// nearest source pixel: what the software canvas does for a sprite whose size or angle changes
// every frame (a zoom, a growing pop-up, particles, a spinning drum), where making a filtered
// copy per frame would cost several times more than drawing it. Once it holds still, the
// canvas draws filtered copies again.
#include <SDL.h>

#include "engine/backend/sdl/span_image.h"

namespace eng::sdl {

struct ScaledDraw {
    SDL_FRect quad{};   ///< the whole quad in output pixels
    float fill = 1;     ///< share of the quad kept from its on-screen left
    bool flipX = false; ///< mirrored: the sprite's left is on screen right
    bool flipY = false;
    SDL_Color tint{255, 255, 255, 255}; ///< multiplies colour; alpha is opacity
    double angle = 0;                   ///< degrees, clockwise on screen, about `pivot`
    SDL_FPoint pivot{};                 ///< in output pixels
};

/// Output pixels whose centres lie in the visible part of `d` (empty when none).
SDL_Rect scaledBounds(const ScaledDraw& d);

/// Blends straight-alpha ARGB8888 `src` through `d` over `target` within `clip` and `mask`.
void drawScaledOver(SDL_Surface* target, const SDL_Surface* src, const ScaledDraw& d,
                    const SDL_Rect& clip, const MaskFilter* mask = nullptr);

} // namespace eng::sdl
