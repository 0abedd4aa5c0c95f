#pragma once
// Ready-to-copy results of transformed sources for the software path (see soft_transform.h),
// kept while they are used and dropped a little after. Held as textures of a software
// renderer, or, for drawing straight into a surface, as span images (span_image.h).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/backend/sdl/soft_transform.h"
#include "engine/backend/sdl/span_image.h"

namespace eng::sdl {

struct SoftVariant {
    SDL_Texture* texture = nullptr;   ///< texture mode
    const SpanImage* image = nullptr; ///< surface mode
    int width = 0, height = 0;
};

class SoftVariants {
  public:
    /// Textures of `renderer`, or span images when `renderer` is null.
    explicit SoftVariants(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SoftVariants();
    SoftVariants(const SoftVariants&) = delete;
    SoftVariants& operator=(const SoftVariants&) = delete;

    /// `src` (known by `sourceId`) drawn through `t`; made on first use, then reused.
    SoftVariant get(std::uint64_t sourceId, SDL_Surface* src, const SoftTransform& t);
    /// True when the copy for `t` is made already.
    bool has(std::uint64_t sourceId, const SoftTransform& t) const;
    /// False when a copy for `t` would take this frame past its share of copies (when a zoom
    /// ends, every sprite on screen wants one at once; spread over a few frames that is no
    /// stall). The first copy of a frame is always allowed, so a big one is made in time.
    bool mayMake(const SoftTransform& t) const;
    /// Notes that `sourceId` is drawn at `width`×`height` turned by `angle` this frame; false
    /// while that shape has been drawn for fewer than `frames` frames running and the source
    /// was drawn the frame before (it did not just appear), so a copy made now would likely
    /// serve one frame. Each shape counts apart: sprites sharing a raster at sizes of their own
    /// each get their copy once they hold.
    bool shapeHeld(std::uint64_t sourceId, int width, int height, double angle, int frames);
    /// Ends a frame: drops variants unused for a few frames, and the oldest when over budget.
    void endFrame();
    /// Pixel bytes held.
    std::size_t bytes() const { return bytes_; }
    /// Number of copies held.
    std::size_t size() const { return entries_.size(); }

  private:
    struct Key {
        std::uint64_t source;
        int width, height;
        long angle; ///< 1/64 degree steps
        int fill;   ///< 1/4096 steps; only turned quads bake their fill in
        Uint32 tint;
        std::uint8_t flags;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    static Key keyOf(std::uint64_t sourceId, const SoftTransform& t);
    /// One shape a source is drawn at: many sprites share a raster, each at its own size.
    struct ShapeKey {
        std::uint64_t source;
        int width, height;
        long angle; ///< as in Key
        bool operator==(const ShapeKey&) const = default;
    };
    struct ShapeKeyHash {
        std::size_t operator()(const ShapeKey& k) const;
    };
    struct Shape {
        std::uint64_t since = 0, last = 0;
    };
    struct Entry {
        SoftVariant variant;
        std::unique_ptr<SpanImage> image; ///< owns variant.image
        std::uint64_t lastUse = 0;
    };

    void release(Entry& e);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<ShapeKey, Shape, ShapeKeyHash> shapes_;     ///< while drawn
    std::unordered_map<std::uint64_t, std::uint64_t> sourceDrawn_; ///< last frame, by source
    /// About 4 ms of filtered copying on our machines.
    static constexpr std::size_t kPixelsPerFrame = std::size_t{128} * 1024;
    std::size_t madePixels_ = 0; ///< by copies made this frame
    std::uint64_t frame_ = 1;
    std::size_t bytes_ = 0;
    std::size_t budget_ = std::size_t{32} << 20;
};

} // namespace eng::sdl
