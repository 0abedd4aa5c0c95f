#pragma once
// Text textures for one renderer, rendered white with SDL2_ttf and tinted when drawn, so one
// texture serves every colour of the same text and size.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "eng/core/math.h"
#include "engine/backend/sdl/font_set.h"
#include "engine/backend/sdl/sprite_cache.h"

namespace eng::sdl {

struct TextTexture {
    SDL_Texture* texture = nullptr; ///< null with PixelStore::Surface
    int width = 0, height = 0;
    SDL_Surface* surface = nullptr; ///< the same pixels on the CPU (only when surfaces are kept)
    std::uint64_t sourceId = 0;
};

class TextCache {
  public:
    TextCache(SDL_Renderer* renderer, PixelStore store);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// `text` at `pixelSize` with lines aligned 0 left, 1 centre, 2 right, laid out in `box`
    /// pixels (0 on an axis: no limit) down to `minPixelSize`; an empty texture for empty
    /// text or when the fonts cannot be loaded (logged once).
    TextTexture get(const std::string& text, int pixelSize, int align, Vec2 box = {},
                    int minPixelSize = 0);
    /// Ends a frame: drops text unused for a while.
    void endFrame();

  private:
    struct Entry {
        TextTexture tex;
        std::uint64_t lastUse = 0;
    };
    static constexpr std::uint64_t kStaleFrames = 300; ///< unused this long, text goes
    /// Releases and removes the values of `m` unused for a while.
    template <class Map, class Release> void dropStale(Map& m, Release release) {
        for (auto it = m.begin(); it != m.end();) {
            if (frame_ - it->second.lastUse <= kStaleFrames) {
                ++it;
                continue;
            }
            release(it->second);
            it = m.erase(it);
        }
    }
    static void release(TextTexture& t);

    SDL_Renderer* renderer_;
    PixelStore store_;
    FontSet fonts_;
    /// By text, pixel size, alignment, box width and height, and floor.
    std::map<std::tuple<std::string, int, int, int, int, int>, Entry> entries_;
    std::uint64_t frame_ = 1;
};

} // namespace eng::sdl
