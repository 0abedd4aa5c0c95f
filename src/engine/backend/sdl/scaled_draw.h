#pragma once
// Drawing a sprite raster scaled (and turned) straight into an ARGB8888 surface, sampling the
// nearest source pixel: what the software canvas does for a sprite whose size or angle changes
// every frame (a zoom, a growing pop-up, particles, a spinning drum), where making a filtered
// copy per frame would cost several times more than drawing it. Once it holds still, the
// canvas draws filtered copies again.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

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
    /// The source already tinted by `tint`'s colour and premultiplied (rows of `src->w`), from
    /// LiveRasters; then only the opacity is applied as it is drawn. Null: worked out per pixel.
    const std::uint32_t* ready = nullptr;
};

/// Rasters drawn live (a size or angle that changes every frame), tinted and premultiplied once
/// and kept while they are drawn, so no frame does that work per pixel again.
class LiveRasters {
  public:
    /// `src` (known by `sourceId`) tinted by `tint`'s colour, premultiplied; null when that
    /// would not pay: a raster much larger than the `shown` pixels it is drawn over (a zoom
    /// into a big sprite), or the copies held are over budget.
    const std::uint32_t* get(std::uint64_t sourceId, const SDL_Surface* src, SDL_Color tint,
                             std::size_t shown);
    /// Ends a frame: drops the copies not drawn for a while.
    void endFrame();

  private:
    struct Key {
        std::uint64_t source;
        std::uint32_t rgb;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::size_t((k.source * 0x9E3779B97F4A7C15ull) ^ k.rgb);
        }
    };
    struct Entry {
        std::vector<std::uint32_t> pixels;
        std::uint64_t lastUse = 0;
    };
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::size_t pixels_ = 0;                                        ///< held, all copies
    static constexpr std::size_t kMaxPixels = std::size_t{4} << 20; ///< 16 MiB
    std::uint64_t frame_ = 1;
};

/// Output pixels whose centres lie in the visible part of `d` (empty when none).
SDL_Rect scaledBounds(const ScaledDraw& d);

/// Blends straight-alpha ARGB8888 `src` through `d` over `target` within `clip` and `mask`.
void drawScaledOver(SDL_Surface* target, const SDL_Surface* src, const ScaledDraw& d,
                    const SDL_Rect& clip, const MaskFilter* mask = nullptr);

} // namespace eng::sdl
