/*
 * Keeps the union of the frame's masks as per-pixel coverage and limits drawing to its inside or
 * outside. capture() reads a freshly drawn silhouette; when masks are merely added at the end,
 * paintSilhouette() restores the old one, the caller draws the new masks over it and extend()
 * reads the result. Both readings pass through takeSilhouette(), which fills the coverage and the
 * row spans together so they agree. drawMasked() then uses the coverage, or draws unmasked while
 * `valid_` is false.
 */
#include "engine/backend/sdl/mask_layer.h"

#include <algorithm>

#include "eng/core/log.h"

namespace eng::sdl {

namespace {

bool sameMask(const MaskItem& a, const MaskItem& b) {
    return a.sprite == b.sprite && a.center == b.center && a.size == b.size && a.scale == b.scale &&
           a.rotation == b.rotation;
}

bool sameBox(const Letterbox& a, const Letterbox& b) {
    return a.scale == b.scale && a.offsetX == b.offsetX && a.offsetY == b.offsetY &&
           a.design == b.design;
}

} // namespace

MaskLayer::~MaskLayer() {
    // The layer must go before its renderer, because SDL_DestroyRenderer frees the renderer's
    // textures as well.
    if (scratch_) SDL_DestroyTexture(scratch_);
}

bool MaskLayer::current(const std::vector<MaskItem>& masks, const Letterbox& box, int outW,
                        int outH) const {
    if (!valid_ || outW != width_ || outH != height_ || !sameBox(box, box_) ||
        masks.size() != masks_.size())
        return false;
    for (size_t i = 0; i < masks.size(); ++i)
        if (!sameMask(masks[i], masks_[i])) return false;
    return true;
}

// Fills `out` with tightly packed rows of `r.w` pixels, so callers index it by the rectangle's
// width, not the output's. The error is logged once, as a failing renderer would otherwise repeat
// it for every masked item.
bool MaskLayer::read(const SDL_Rect& r, std::vector<Uint32>& out) {
    out.resize(size_t(r.w) * size_t(r.h));
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, out.data(), r.w * 4) != 0) {
        static bool logged = false;
        if (!logged)
            log::error(std::string("RENDER: cannot read pixels, masks are ignored: ") +
                       SDL_GetError());
        logged = true;
        return false;
    }
    return true;
}

bool MaskLayer::capture(const std::vector<MaskItem>& masks, const Letterbox& box, int outW,
                        int outH, const SDL_Rect& area) {
    // Cleared first, so a failed read leaves the layer invalid and current() asks for a new
    // capture even for the same masks.
    valid_ = false;
    masks_ = masks;
    box_ = box;
    width_ = outW;
    height_ = outH;
    coverage_.assign(size_t(std::max(outW, 0)) * size_t(std::max(outH, 0)), 0);
    // 255 is bare white, meaning no mask, for everything outside the area about to be read.
    silhouette_.assign(coverage_.size(), 255);
    rows_.assign(size_t(std::max(outH, 0)), {});
    if (outW <= 0 || outH <= 0) return false;
    SDL_Rect whole{0, 0, outW, outH}, a;
    if (!SDL_IntersectRect(&area, &whole, &a)) {
        valid_ = true; // no mask on the target: nothing is inside
        return true;
    }
    if (!read(a, before_)) return false;
    takeSilhouette(a);
    valid_ = true;
    return true;
}

void MaskLayer::takeSilhouette(const SDL_Rect& a) {
    // Black silhouettes blended over white: red falls below half where alpha passes half.
    for (int y = 0; y < a.h; ++y) {
        const Uint32* in = &before_[size_t(y) * size_t(a.w)];
        size_t at = (size_t(a.y) + size_t(y)) * size_t(width_) + size_t(a.x);
        std::uint8_t* shade = &silhouette_[at];
        std::uint8_t* cover = &coverage_[at];
        for (int x = 0; x < a.w; ++x) {
            // Red sits in bits 16 to 23 of ARGB8888. A mask alpha of 0.6 leaves about 102, which
            // is covered; 0.4 leaves about 153, which is not.
            shade[x] = static_cast<std::uint8_t>((in[x] >> 16) & 0xFF);
            cover[x] = shade[x] < 128 ? 1 : 0;
        }
        // The row's spans anew over its whole width: coverage may join spans outside `a`.
        const std::uint8_t* row = &coverage_[(size_t(a.y) + size_t(y)) * size_t(width_)];
        std::vector<CoverageSpan>& spans = rows_[size_t(a.y) + size_t(y)];
        spans.clear();
        for (int x = 0; x < width_;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            // Spans are half open: a row of 0 1 1 0 1 gives {1, 3} and {4, 5}.
            int start = x;
            while (x < width_ && row[x])
                ++x;
            spans.push_back({start, x});
        }
    }
}

// The kept masks must be an exact prefix of the new list, and the list must be longer; an equal
// one is current()'s case.
bool MaskLayer::extendable(const std::vector<MaskItem>& masks, const Letterbox& box, int outW,
                           int outH) const {
    if (!valid_ || outW != width_ || outH != height_ || !sameBox(box, box_) ||
        masks.size() <= masks_.size() || silhouette_.size() != coverage_.size())
        return false;
    for (size_t i = 0; i < masks_.size(); ++i)
        if (!sameMask(masks[i], masks_[i])) return false;
    return true;
}

bool MaskLayer::paintSilhouette(SDL_Surface* target, const SDL_Rect& area) const {
    if (target->format->BytesPerPixel != 4 || target->w != width_ || target->h != height_)
        return false;
    // Each grey is converted to the surface's pixel format once here, leaving a table lookup per
    // pixel below.
    Uint32 grey[256];
    for (int v = 0; v < 256; ++v) {
        auto c = static_cast<Uint8>(v);
        grey[v] = SDL_MapRGBA(target->format, c, c, c, 255);
    }
    SDL_Rect whole{0, 0, width_, height_}, a;
    if (!SDL_IntersectRect(&area, &whole, &a)) return true;
    bool lock = SDL_MUSTLOCK(target);
    if (lock && SDL_LockSurface(target) != 0) return false;
    for (int y = a.y; y < a.y + a.h; ++y) {
        // The pitch is in bytes and may exceed four times the width, so the row is found by byte
        // arithmetic before the cast to pixels.
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                              size_t(y) * size_t(target->pitch)) +
                    a.x;
        const std::uint8_t* shade = &silhouette_[size_t(y) * size_t(width_) + size_t(a.x)];
        for (int x = 0; x < a.w; ++x)
            out[x] = grey[shade[x]];
    }
    if (lock) SDL_UnlockSurface(target);
    return true;
}

// The area read back replaces the stored silhouette, so it must hold the old masks as well as the
// new: paintSilhouette() has to run on the same area first.
bool MaskLayer::extend(const std::vector<MaskItem>& masks, const SDL_Rect& area) {
    SDL_Rect whole{0, 0, width_, height_}, a;
    if (SDL_IntersectRect(&area, &whole, &a)) {
        if (!read(a, before_)) {
            // The target no longer matches what is stored, so the next frame has to capture from
            // scratch.
            valid_ = false;
            return false;
        }
        takeSilhouette(a);
    }
    // `masks` is the full list: with 2 kept and 5 passed, entries 2 to 4 are appended. This
    // happens for an empty area too, so that current() recognises the list next time.
    masks_.insert(masks_.end(), masks.begin() + static_cast<std::ptrdiff_t>(masks_.size()),
                  masks.end());
    return true;
}

void MaskLayer::drawMasked(const SDL_Rect& bounds, bool inside, const std::function<void()>& draw) {
    if (!valid_) {
        // No coverage (pixels cannot be read): the item shows unmasked rather than vanishing.
        draw();
        return;
    }
    SDL_Rect whole{0, 0, width_, height_}, b;
    if (!SDL_IntersectRect(&bounds, &whole, &b)) return;
    // Counting first avoids the costly read-backs when the bounds are uniform. With 30 of 100
    // pixels covered, 30 show inside or 70 outside and the slow path runs; 0 draws nothing and 100
    // draws directly.
    size_t covered = 0;
    for (int y = 0; y < b.h; ++y) {
        const std::uint8_t* row = &coverage_[size_t(b.y + y) * size_t(width_) + size_t(b.x)];
        for (int x = 0; x < b.w; ++x)
            covered += row[x];
    }
    size_t area = size_t(b.w) * size_t(b.h);
    size_t shown = inside ? covered : area - covered;
    if (shown == 0) return;
    if (shown == area) {
        draw();
        return;
    }
    // The background must be read before `draw` runs, since it is what the hidden pixels are
    // restored from.
    if (!read(b, before_)) return;
    draw();
    if (!read(b, after_)) return;
    const std::uint8_t keep = inside ? 1 : 0;
    for (int y = 0; y < b.h; ++y) {
        const std::uint8_t* row = &coverage_[size_t(b.y + y) * size_t(width_) + size_t(b.x)];
        Uint32* out = &after_[size_t(y) * size_t(b.w)];
        const Uint32* old = &before_[size_t(y) * size_t(b.w)];
        for (int x = 0; x < b.w; ++x)
            if (row[x] != keep) out[x] = old[x];
    }
    if (!scratch_ || scratchW_ < b.w || scratchH_ < b.h) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        // Sized for the whole output rather than these bounds, so later items of other sizes reuse
        // the texture until the output grows.
        scratchW_ = std::max(width_, b.w);
        scratchH_ = std::max(height_, b.h);
        scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, scratchW_, scratchH_);
        if (!scratch_) {
            log::error(std::string("RENDER: cannot create mask texture: ") + SDL_GetError());
            return;
        }
        // The composed pixels already include the background, so they must replace the target;
        // blending would apply it a second time.
        SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_NONE);
    }
    // The texture is usually larger than the bounds, so just its top left corner is filled and
    // copied back at the same size.
    SDL_Rect local{0, 0, b.w, b.h};
    SDL_UpdateTexture(scratch_, &local, after_.data(), b.w * 4);
    SDL_RenderCopy(renderer_, scratch_, &local, &b);
}

} // namespace eng::sdl
