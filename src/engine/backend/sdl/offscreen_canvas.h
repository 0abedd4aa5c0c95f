#pragma once
// Drawing frames into memory with SDL's software renderer: what headless capture, a window
// without a GPU, the frame-cost benchmark and the rendering tests use. The header stays free of
// SDL's headers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "eng/core/letterbox.h"
#include "eng/core/render_list.h"

struct SDL_Window;

namespace eng::sdl {

/// 8-bit RGBA pixels, rows top to bottom.
struct RgbaImage {
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };
    int width = 0, height = 0;
    std::vector<Pixel> pixels;
    /// Pixel at column x, row y from the top; transparent black outside the image.
    Pixel at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {};
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

/// How a canvas draws.
enum class CanvasPath {
    Direct,      ///< straight into the software renderer's surface (fastest)
    SoftCopies,  ///< SDL renderer calls with ready-made copies (a window's software renderer)
    Accelerated, ///< SDL renderer calls with tint, rotation and scaling left to the renderer
};

class OffscreenCanvas {
  public:
    /// A software-rendered surface of `width`×`height` pixels; frames are letterboxed into it.
    /// `path` other than Direct draws the way a window's renderer is drawn on (slower; tests
    /// use it to cover those paths).
    explicit OffscreenCanvas(int width = 1280, int height = 720,
                             CanvasPath path = CanvasPath::Direct);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    /// False when the surface or renderer could not be made (`error()` says why).
    bool ok() const;
    /// Why the canvas is not ok.
    const std::string& error() const;
    /// Surface size in pixels.
    int width() const;
    int height() const;
    /// Draws `frame` over the whole surface; caches persist between frames.
    void draw(const RenderList& frame);
    /// Placement of the last frame drawn.
    Letterbox letterbox() const;
    /// See SpriteCache::setSettleFrames (captures leave it at 0).
    void setSettleFrames(int frames);
    /// See SpriteCache::setBackgroundRasters (captures leave it off).
    void setBackgroundRasters(bool on);
    /// See SpriteCache::prefetch.
    void prefetchSprites(const std::vector<std::string>& sprites);
    /// See SpriteCache::spritesInPlay.
    std::vector<std::vector<std::string>> spritesInPlay() const;
    /// Copies the surface into `window`'s own surface of the same size and shows it; false with
    /// `error` set when the window has no such surface.
    bool show(SDL_Window* window, std::string& error) const;
    /// A copy of the surface as drawn last.
    RgbaImage image() const;
    /// Writes the surface as PNG; false with `error` set on failure.
    bool savePng(const std::string& path, std::string& error) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Draws one frame into a fresh `width`×`height` software surface and returns its pixels
/// (an empty image when no surface could be made).
RgbaImage renderToImage(const RenderList& frame, int width = 1280, int height = 720,
                        CanvasPath path = CanvasPath::Direct);

} // namespace eng::sdl
