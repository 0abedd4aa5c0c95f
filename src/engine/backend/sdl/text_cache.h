#pragma once
// Text textures for one renderer, rendered white with SDL2_ttf and tinted when drawn, so one
// texture serves every colour of the same text and size.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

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
    /// Font file used for all text, below the asset root.
    static constexpr const char* kFontPath = "fonts/DejaVuSans-Bold.ttf";

    TextCache(SDL_Renderer* renderer, PixelStore store);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// `text` at `pixelSize` with lines aligned 0 left, 1 centre, 2 right; an empty texture
    /// for empty text or when the font cannot be loaded (logged once).
    TextTexture get(const std::string& text, int pixelSize, int align);
    /// Ends a frame: drops text unused for a while.
    void endFrame();

  private:
    struct Entry {
        TextTexture tex;
        std::uint64_t lastUse = 0;
    };
    static constexpr std::uint64_t kStaleFrames = 300; ///< unused this long, text goes
    TTF_Font* font(int pixelSize);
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
    bool ttfReady_ = false;
    bool fontFailed_ = false;
    std::vector<std::uint8_t> fontBytes_; ///< must outlive every TTF_Font opened from it
    struct Font {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };
    std::map<int, Font> fonts_; ///< by pixel size
    std::map<std::tuple<std::string, int, int>, Entry> entries_;
    std::uint64_t frame_ = 1;
};

} // namespace eng::sdl
