#pragma once
// Sprite textures for one renderer: SVGs rasterised at the size they are drawn (in size steps,
// so a tween does not re-rasterise every frame), PNGs decoded once, least recently used first
// to go when over budget. Missing or broken sprites log once and draw as a checker placeholder.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math.h"

namespace eng::sdl {

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;      ///< texture pixels
    bool placeholder = false;       ///< the sprite could not be loaded
    SDL_Surface* surface = nullptr; ///< the same pixels on the CPU (only when surfaces are kept)
    std::uint64_t sourceId = 0;     ///< unique per raster, for caches keyed on it
};

class SpriteCache {
  public:
    /// With `keepSurfaces` every texture keeps its pixels on the CPU as well (the software
    /// canvas transforms them itself).
    SpriteCache(SDL_Renderer* renderer, bool keepSurfaces);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    /// Size of the sprite in design pixels at 100 pixels per world unit (the placeholder's
    /// 100×100 when it cannot be loaded).
    Vec2 naturalSize(const std::string& sprite);
    /// A texture to draw `sprite` at `outW`×`outH` output pixels.
    SpriteTexture texture(const std::string& sprite, float outW, float outH);
    /// Ends a frame: drops textures unused for a while and, over budget, the least recent.
    void endFrame();

    /// Bytes held in textures (estimate: 4 per pixel).
    std::size_t textureBytes() const { return bytes_; }
    /// Texture bytes kept before the least recently used go (default 192 MiB).
    void setBudget(std::size_t bytes) { budget_ = bytes; }
    /// Number of SVG rasterisations so far (tests check that buckets are reused).
    int rasterisations() const { return rasterisations_; }

    /// The SVG scale step for drawing at `scale` times natural size: the smallest 2^(k/4) >= it.
    static int scaleBucket(float scale);
    /// The scale a bucket stands for.
    static float bucketScale(int bucket);

  private:
    struct Raster {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;
        std::uint64_t id = 0;
        int width = 0, height = 0;
        std::uint64_t lastUse = 0;
    };
    struct Source {
        bool ok = false;
        bool svg = false;
        std::vector<std::uint8_t> bytes; ///< the file, kept to rasterise other sizes
        int naturalW = 0, naturalH = 0;
        std::map<int, Raster> rasters; ///< by scale bucket (PNG: one, at bucket 0)
    };

    Source& source(const std::string& sprite);
    bool load(const std::string& sprite, Source& src, std::string& err);
    Raster* rasterise(Source& src, int bucket, std::string& err);
    bool upload(SDL_Surface* surface, Raster& out, std::string& err);
    void release(Raster& r);
    void evict(bool staleOnly);
    SpriteTexture placeholder();

    SDL_Renderer* renderer_;
    bool keepSurfaces_;
    std::unordered_map<std::string, Source> sources_;
    Raster placeholder_;
    int maxTexture_ = 4096;
    std::uint64_t frame_ = 1;
    std::size_t bytes_ = 0;
    std::size_t budget_ = std::size_t{192} << 20;
    int rasterisations_ = 0;
};

} // namespace eng::sdl
