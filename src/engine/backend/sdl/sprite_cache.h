#pragma once
// Sprite textures for one renderer: SVGs rasterised at the size they are drawn (in size steps,
// so a tween does not re-rasterise every frame), PNGs decoded once, least recently used first
// to go when over budget. Missing or broken sprites log once and draw as a checker placeholder.
// Memory is kept to what is on screen: a sprite of one flat colour is never rasterised beyond
// its natural size, a size that is only passed through (a zoom, a growing pop-up) can be drawn
// from the raster already at hand, and rasters a sprite has moved away from go soon.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "eng/core/math.h"
#include "engine/backend/sdl/raster_worker.h"

namespace eng::sdl {

/// Where sprite pixels are kept.
enum class PixelStore {
    Texture,           ///< renderer textures only (accelerated renderers)
    TextureAndSurface, ///< textures, and the same pixels on the CPU (software renderer copies)
    Surface,           ///< CPU surfaces only (drawing straight into a surface)
};

struct SpriteTexture {
    SDL_Texture* texture = nullptr; ///< null with PixelStore::Surface
    int width = 0, height = 0;      ///< raster pixels
    bool placeholder = false;       ///< the sprite could not be loaded
    SDL_Surface* surface = nullptr; ///< the same pixels on the CPU (only when surfaces are kept)
    std::uint64_t sourceId = 0;     ///< unique per raster, for caches keyed on it
};

class SpriteCache {
  public:
    SpriteCache(SDL_Renderer* renderer, PixelStore store);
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
    /// Texture bytes kept before the least recently used go (default 48 MiB).
    void setBudget(std::size_t bytes) { budget_ = bytes; }
    /// A sprite drawn in consecutive frames at a size it has no raster for is drawn from the
    /// nearest raster it has until that size has held for `frames` frames (0: rasterise at
    /// once, as captures must).
    void setSettleFrames(int frames) { settleFrames_ = frames; }
    int settleFrames() const { return settleFrames_; }
    /// New sizes of sprites already shown are rasterised on a background thread, the nearest
    /// raster standing in until they arrive (a window: no frame waits for a big SVG). Off by
    /// default: a capture draws every sprite at its exact size at once.
    void setBackgroundRasters(bool on);
    /// Waits for background rasterisations and takes them in (tests).
    void finishBackgroundRasters();
    /// Loads these SVG sprites at their natural size on the background thread (with background
    /// rasters on; otherwise nothing), so that a scene coming next finds them ready; one whose
    /// rasters have gone is made again at the size it was last drawn. A sprite asked for before
    /// its raster arrives has it made at once, ahead of the others. The sprites of the last two
    /// lists (the scene shown and the one coming) keep their newest raster however long it is
    /// unused, even over budget (the other rasters make way): a scene may show any of its
    /// sprites again at any moment.
    void prefetch(const std::vector<std::string>& sprites);
    /// Those last two lists, oldest first, for a cache that takes this one's place.
    std::vector<std::vector<std::string>> spritesInPlay() const;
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
    struct Want {
        std::uint64_t since = 0, last = 0; ///< frames a size without raster was asked for
    };
    struct Source {
        bool ok = false;
        bool svg = false;
        bool flat = false; ///< one colour throughout: the natural raster serves every size
        std::uint64_t lastDrawn = 0;
        int lastBucket = 0; ///< the size it was last drawn at
        /// The file, kept to rasterise other sizes (shared with background jobs).
        std::shared_ptr<const std::vector<std::uint8_t>> bytes;
        int naturalW = 0, naturalH = 0;
        std::map<int, Raster> rasters;        ///< by scale bucket (PNG: one, at bucket 0)
        std::map<int, Want> wants;            ///< sizes waiting to settle, by bucket
        std::map<int, std::uint64_t> pending; ///< background jobs, by bucket
        std::set<int> unmakeable;             ///< buckets a background job failed to make
        bool loading = false; ///< its natural raster is being made in the background
    };
    struct Ticket {
        Source* source;
        int bucket;
        std::string sprite;   ///< for the error, should it fail
        bool natural = false; ///< the first load of a prefetched sprite
    };

    Source& source(const std::string& sprite);
    bool load(const std::string& sprite, Source& src, std::string& err);
    Raster* rasterise(Source& src, int bucket, std::string& err);
    /// For an SVG declaring more pixels a side than a raster may have: takes its natural size
    /// from the declaration and gives the largest bucket that fits (-1000: it fits as it is;
    /// false with err: too large to draw at all).
    bool capDeclaredSize(Source& src, const std::string& file, int& bucket, std::string& err);
    /// Pixels of an SVG source's raster at `bucket`.
    static void rasterSize(const Source& src, int bucket, int& w, int& h);
    Raster* standIn(Source& src, int bucket);
    Raster* nearest(Source& src, int bucket);
    void requestInBackground(const std::string& sprite, Source& src, int bucket);
    void takeBackgroundRasters();
    /// Makes the sprite's pending raster now, for a frame that cannot draw it otherwise.
    void hurry(Source& src, int bucket);
    bool keep(Source& src, int bucket, SDL_Surface* surface, std::string& err);
    bool upload(SDL_Surface* surface, Raster& out, std::string& err);
    void release(Raster& r);
    void evict(bool staleOnly);
    SpriteTexture placeholder();

    SDL_Renderer* renderer_;
    PixelStore store_;
    std::unordered_map<std::string, Source> sources_;
    Raster placeholder_;
    int maxTexture_ = 4096;
    std::uint64_t frame_ = 1;
    std::size_t bytes_ = 0;
    std::size_t budget_ = std::size_t{48} << 20;
    int settleFrames_ = 0;
    std::unordered_map<std::uint64_t, Ticket> tickets_;
    std::array<std::vector<std::string>, 2> lists_; ///< the last two prefetch lists, newest last
    std::set<std::string> inPlay_;                  ///< the sprites they name
    std::unique_ptr<RasterWorker> worker_;          ///< last: its thread ends before the rest goes
    int rasterisations_ = 0;
};

} // namespace eng::sdl
