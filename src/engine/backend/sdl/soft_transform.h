#pragma once
// CPU resampling for the software renderer. SDL's software blitter is fast only for plain
// per-pixel-alpha copies; tint, alpha, scaling and rotation each take slow generic paths (a
// rotated copy costs twenty plain ones). So the software canvas draws a sprite once through
// this transform into a ready-to-copy surface and caches it.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace eng::sdl {

struct SoftTransform {
    int width = 1, height = 1; ///< the quad in output pixels, before rotation
    double angle = 0;          ///< SDL degrees, clockwise on screen, about the quad's centre
    bool flipX = false, flipY = false;
    float fill = 1; ///< share of the quad's width kept, from its left (before turning)
    SDL_Color tint{255, 255, 255, 255};
    bool nearest = false; ///< sample without filtering (checkers, solid fills)
};

/// Size of the surface `transformSurface` makes: the quad's bounding box when turned.
void transformedSize(const SoftTransform& t, int& w, int& h);

/// Premultiplied ARGB pixels, rows top to bottom.
struct SoftPixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

/// The whole of `src` (ARGB8888, straight alpha) drawn through `t`, `transformedSize` big with
/// the quad's centre at its centre.
SoftPixels transformPremultiplied(SDL_Surface* src, const SoftTransform& t);

/// The same as a straight-alpha ARGB8888 surface (what SDL's renderer takes); null if out of
/// memory.
SDL_Surface* transformSurface(SDL_Surface* src, const SoftTransform& t);

/// A process-unique id for a source surface, so cached results never match a later surface
/// that happens to reuse a freed address.
std::uint64_t newSourceId();

} // namespace eng::sdl
