/*
 * Renders frames into an ARGB surface in memory through SDL's software renderer and hands the
 * pixels on to a window, an RgbaImage or a PNG file. The constructor builds surface, renderer and
 * canvas in that order and stops at the first failure, leaving a message. The canvas exists only
 * when every step worked, so ok tests just that, and drawing and settings do nothing without it.
 * Draw flushes the renderer, so the readers find finished pixels in the surface.
 */
#include "engine/backend/sdl/offscreen_canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <optional>

#include "engine/backend/sdl/canvas.h"

namespace eng::sdl {

struct OffscreenCanvas::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::optional<Canvas> canvas; ///< destroyed before the renderer it draws on
    std::string error;

    // Teardown runs against the order of creation: the canvas uses the renderer, and the renderer
    // writes into the surface's pixels. Null checks cover a constructor that stopped halfway.
    ~Impl() {
        canvas.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenCanvas::OffscreenCanvas(int width, int height, CanvasPath path)
    : impl_(std::make_unique<Impl>()) {
    if (width <= 0 || height <= 0) {
        impl_->error = "offscreen size must be positive";
        return;
    }
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl_->surface) {
        impl_->error = std::string("cannot create offscreen surface: ") + SDL_GetError();
        return;
    }
    impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
    if (!impl_->renderer) {
        impl_->error = std::string("cannot create software renderer: ") + SDL_GetError();
        return;
    }
    // Only Direct gives the canvas the surface itself to write to; the other two paths pass null
    // and differ in the last flag.
    impl_->canvas.emplace(impl_->renderer, path == CanvasPath::Direct ? impl_->surface : nullptr,
                          path == CanvasPath::Accelerated);
}

OffscreenCanvas::~OffscreenCanvas() = default;

bool OffscreenCanvas::ok() const {
    return impl_->canvas.has_value();
}
const std::string& OffscreenCanvas::error() const {
    return impl_->error;
}
// Depends on the surface, not on ok: if only the renderer failed, the requested size is still
// reported.
int OffscreenCanvas::width() const {
    return impl_->surface ? impl_->surface->w : 0;
}
int OffscreenCanvas::height() const {
    return impl_->surface ? impl_->surface->h : 0;
}

void OffscreenCanvas::draw(const RenderList& frame) {
    if (!ok()) return;
    impl_->canvas->draw(frame, impl_->surface->w, impl_->surface->h);
    // The software renderer queues commands; this runs them into the surface.
    SDL_RenderFlush(impl_->renderer);
}

Letterbox OffscreenCanvas::letterbox() const {
    return ok() ? impl_->canvas->letterbox() : Letterbox{};
}

void OffscreenCanvas::setSettleFrames(int frames) {
    if (ok()) impl_->canvas->sprites().setSettleFrames(frames);
}

void OffscreenCanvas::setBackgroundRasters(bool on) {
    if (ok()) impl_->canvas->sprites().setBackgroundRasters(on);
}

void OffscreenCanvas::prefetchSprites(const std::vector<std::string>& sprites) {
    if (ok()) impl_->canvas->sprites().prefetch(sprites);
}

std::vector<std::vector<std::string>> OffscreenCanvas::spritesInPlay() const {
    return ok() ? impl_->canvas->sprites().spritesInPlay()
                : std::vector<std::vector<std::string>>{};
}

bool OffscreenCanvas::show(SDL_Window* window, std::string& error) const {
    if (!ok()) {
        error = impl_->error;
        return false;
    }
    // This surface belongs to the window, so it is not freed here.
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) {
        error = std::string("no window surface: ") + SDL_GetError();
        return false;
    }
    // Sizes must match exactly, since the row copy below takes its extent from the frame alone and
    // would run past a smaller target.
    if (target->w != impl_->surface->w || target->h != impl_->surface->h) {
        error = "window surface is " + std::to_string(target->w) + "x" + std::to_string(target->h) +
                ", frame is " + std::to_string(impl_->surface->w) + "x" +
                std::to_string(impl_->surface->h);
        return false;
    }
    // The frame is opaque ARGB; an XRGB window surface (X11) has the same layout with the top
    // byte unused, so rows are copied as they are. SDL's blit would convert every pixel
    // between the two formats, at four times the cost.
    bool sameLayout = target->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                      target->format->format == SDL_PIXELFORMAT_RGB888;
    // Stays false for another pixel format or a failed lock, and the blit below then does the
    // work.
    bool copied = false;
    if (sameLayout && SDL_LockSurface(target) == 0) {
        const SDL_Surface* from = impl_->surface;
        // Row by row, because the two pitches may differ through padding. A frame 1280 wide copies
        // 5120 bytes a row, whatever the pitches are.
        for (int y = 0; y < from->h; ++y)
            std::memcpy(static_cast<Uint8*>(target->pixels) + std::ptrdiff_t(y) * target->pitch,
                        static_cast<const Uint8*>(from->pixels) + std::ptrdiff_t(y) * from->pitch,
                        std::size_t(from->w) * 4);
        SDL_UnlockSurface(target);
        copied = true;
    }
    // An ARGB surface blends by default; with blending off, the blit replaces the window's old
    // pixels. The mode stays set on the surface afterwards.
    if (!copied) SDL_SetSurfaceBlendMode(impl_->surface, SDL_BLENDMODE_NONE);
    // After a row copy the blit is skipped by the short circuit, but the window update still runs,
    // as nothing shows without it.
    if ((!copied && SDL_BlitSurface(impl_->surface, nullptr, target, nullptr) != 0) ||
        SDL_UpdateWindowSurface(window) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

// Needs only the surface, so it works without a canvas; with no surface the image is 0×0 with no
// pixels.
RgbaImage OffscreenCanvas::image() const {
    RgbaImage img;
    SDL_Surface* s = impl_->surface;
    if (!s) return img;
    img.width = s->w;
    img.height = s->h;
    img.pixels.resize(size_t(s->w) * size_t(s->h));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Pitch counts bytes, so the row offset is added before the cast to 32-bit pixels.
        const Uint32* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            // Reorders the channels by shifting: 0xFF102030 becomes r 0x10, g 0x20, b 0x30, a
            // 0xFF.
            Uint32 p = row[x]; // ARGB8888
            img.pixels[size_t(y) * size_t(s->w) + size_t(x)] = {Uint8(p >> 16), Uint8(p >> 8),
                                                                Uint8(p), Uint8(p >> 24)};
        }
    }
    SDL_UnlockSurface(s);
    return img;
}

bool OffscreenCanvas::savePng(const std::string& path, std::string& error) const {
    if (!ok()) {
        error = impl_->error;
        return false;
    }
    if (IMG_SavePNG(impl_->surface, path.c_str()) != 0) {
        error = "cannot write '" + path + "': " + IMG_GetError();
        return false;
    }
    return true;
}

// The canvas lives for this one call, so no cache carries over to the next; the returned pixels
// are a copy and outlive it.
RgbaImage renderToImage(const RenderList& frame, int width, int height, CanvasPath path) {
    OffscreenCanvas canvas(width, height, path);
    if (!canvas.ok()) return {};
    canvas.draw(frame);
    return canvas.image();
}

} // namespace eng::sdl
