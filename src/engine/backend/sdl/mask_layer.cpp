#include "engine/backend/sdl/mask_layer.h"

#include <algorithm>

#include "platform/log.h"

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
    valid_ = false;
    masks_ = masks;
    box_ = box;
    width_ = outW;
    height_ = outH;
    coverage_.assign(size_t(std::max(outW, 0)) * size_t(std::max(outH, 0)), 0);
    rows_.assign(size_t(std::max(outH, 0)), {});
    if (outW <= 0 || outH <= 0) return false;
    SDL_Rect whole{0, 0, outW, outH}, a;
    if (!SDL_IntersectRect(&area, &whole, &a)) {
        valid_ = true; // no mask on the target: nothing is inside
        return true;
    }
    if (!read(a, before_)) return false;
    // Black silhouettes blended over white: red falls below half where alpha passes half.
    for (int y = 0; y < a.h; ++y) {
        const Uint32* in = &before_[size_t(y) * size_t(a.w)];
        std::uint8_t* row = &coverage_[(size_t(a.y) + size_t(y)) * size_t(outW) + size_t(a.x)];
        std::vector<CoverageSpan>& spans = rows_[size_t(a.y) + size_t(y)];
        for (int x = 0; x < a.w;) {
            row[x] = ((in[x] >> 16) & 0xFF) < 128 ? 1 : 0;
            if (!row[x]) {
                ++x;
                continue;
            }
            int start = x;
            for (++x; x < a.w; ++x) {
                row[x] = ((in[x] >> 16) & 0xFF) < 128 ? 1 : 0;
                if (!row[x]) break;
            }
            spans.push_back({a.x + start, a.x + x});
        }
    }
    valid_ = true;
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
        scratchW_ = std::max(width_, b.w);
        scratchH_ = std::max(height_, b.h);
        scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, scratchW_, scratchH_);
        if (!scratch_) {
            log::error(std::string("RENDER: cannot create mask texture: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_NONE);
    }
    SDL_Rect local{0, 0, b.w, b.h};
    SDL_UpdateTexture(scratch_, &local, after_.data(), b.w * 4);
    SDL_RenderCopy(renderer_, scratch_, &local, &b);
}

} // namespace eng::sdl
