/*
 * Caches transformed copies of source surfaces, so drawing a sprite the same way again is a lookup
 * instead of a resample. get finds or builds a copy by its key, while mayMake and shapeHeld only
 * advise whether a new one is worth making now. Ages, streaks and the pixel allowance are all
 * measured by the frame counter, so endFrame has to run once per frame to advance it, reset the
 * allowance and evict.
 */
#include "engine/backend/sdl/soft_variants.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "eng/core/log.h"

namespace eng::sdl {

namespace {
// Long enough that something briefly hidden comes back for free, short enough that a value
// animated every frame (a fade, a spin) does not pile up copies.
constexpr std::uint64_t kKeepFrames = 30;
constexpr std::uint64_t kSweepEvery = 10;

std::size_t bytesOf(const SoftVariant& v) {
    return v.image ? v.image->bytes() : std::size_t(v.width) * std::size_t(v.height) * 4;
}
} // namespace

std::size_t SoftVariants::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = k.source * 0x9E3779B97F4A7C15ull;
    auto mix = [&](std::uint64_t v) { h = (h ^ v) * 0x100000001B3ull; };
    mix(std::uint64_t(k.width) << 32 | std::uint32_t(k.height));
    mix(std::uint64_t(k.angle));
    // Flags lie below bit 8, tint in bits 8 to 39 and fill from bit 40, so the three share a word
    // without overlapping.
    mix(std::uint64_t(k.fill) << 40 | std::uint64_t(k.tint) << 8 | k.flags);
    return std::size_t(h ^ (h >> 29));
}

void SoftVariants::release(Entry& e) {
    // The size is read through variant.image, so this has to come before the image is freed.
    bytes_ -= bytesOf(e.variant);
    if (e.variant.texture) SDL_DestroyTexture(e.variant.texture);
    e.image.reset();
    e.variant = {};
}

SoftVariants::~SoftVariants() {
    // The renderer must still exist here, because SDL_DestroyRenderer frees its textures itself.
    for (auto& [k, e] : entries_)
        release(e);
}

SoftVariants::Key SoftVariants::keyOf(std::uint64_t sourceId, const SoftTransform& t) {
    return {sourceId,
            t.width,
            t.height,
            std::lround(t.angle * 64.0),
            t.angle == 0 ? 4096 : int(std::lround(std::clamp(t.fill, 0.0f, 1.0f) * 4096)),
            Uint32(t.tint.r) << 24 | Uint32(t.tint.g) << 16 | Uint32(t.tint.b) << 8 | t.tint.a,
            std::uint8_t((t.flipX ? 1 : 0) | (t.flipY ? 2 : 0) | (t.nearest ? 4 : 0))};
}

bool SoftVariants::has(std::uint64_t sourceId, const SoftTransform& t) const {
    return entries_.count(keyOf(sourceId, t)) != 0;
}

bool SoftVariants::mayMake(const SoftTransform& t) const {
    if (madePixels_ == 0) return true;
    int w = 0, h = 0;
    transformedSize(t, w, h);
    // The limit is 131072 pixels: after a 300x300 copy (90000) a 200x200 one still fits at 130000,
    // but a further 50x50 is refused.
    return madePixels_ + std::size_t(w) * std::size_t(h) <= kPixelsPerFrame;
}

std::size_t SoftVariants::ShapeKeyHash::operator()(const ShapeKey& k) const {
    std::uint64_t h = k.source * 0x9E3779B97F4A7C15ull;
    h = (h ^ (std::uint64_t(k.width) << 32 | std::uint32_t(k.height))) * 0x100000001B3ull;
    h = (h ^ std::uint64_t(k.angle)) * 0x100000001B3ull;
    return std::size_t(h ^ (h >> 29));
}

bool SoftVariants::shapeHeld(std::uint64_t sourceId, int width, int height, double angle,
                             int frames) {
    if (frames <= 0) return true;
    std::uint64_t& sourceLast = sourceDrawn_[sourceId];
    bool sourceBefore = sourceLast != 0 && sourceLast + 1 >= frame_;
    sourceLast = frame_;
    Shape& s = shapes_[{sourceId, width, height, std::lround(angle * 64.0)}];
    // A gap of one frame restarts the streak. With `frames` at 3, a source already on screen that
    // changes size in frame 20 gets false in frames 20 to 22 and true from 23 if the size holds.
    if (s.last == 0 || s.last + 1 < frame_) s.since = frame_;
    s.last = frame_;
    // A source that appears is worth its copy now (a pop-up at its size).
    return !sourceBefore || frame_ - s.since >= std::uint64_t(frames);
}

// A hit never looks at `src`, so changed pixels need a new source id. The returned pointers stay
// owned by the cache and are good only until the entry is evicted, which happens in endFrame.
SoftVariant SoftVariants::get(std::uint64_t sourceId, SDL_Surface* src, const SoftTransform& t) {
    Key key = keyOf(sourceId, t);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = frame_;
        return it->second.variant;
    }
    Entry e;
    e.lastUse = frame_;
    if (renderer_) {
        if (SDL_Surface* s = transformSurface(src, t)) {
            e.variant.width = s->w;
            e.variant.height = s->h;
            e.variant.texture = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
            if (e.variant.texture) SDL_SetTextureBlendMode(e.variant.texture, SDL_BLENDMODE_BLEND);
        }
    } else {
        e.image = std::make_unique<SpanImage>(transformPremultiplied(src, t));
        e.variant.image = e.image.get();
        e.variant.width = e.image->width();
        e.variant.height = e.image->height();
    }
    if (!e.variant.texture && !e.variant.image) {
        static bool logged = false;
        if (!logged)
            log::error(std::string("RENDER: cannot make a sprite copy: ") + SDL_GetError());
        logged = true;
        // Nothing is stored on failure, so the next call tries again.
        return {};
    }
    bytes_ += bytesOf(e.variant);
    madePixels_ += std::size_t(e.variant.width) * std::size_t(e.variant.height);
    SoftVariant v = e.variant;
    entries_.emplace(key, std::move(e));
    return v;
}

void SoftVariants::endFrame() {
    ++frame_;
    madePixels_ = 0;
    if (frame_ % kSweepEvery != 0 && bytes_ <= budget_) return;
    // Dropping these loses nothing: shapeHeld treats a stale record and an absent one alike.
    for (auto it = shapes_.begin(); it != shapes_.end();)
        it = it->second.last + 1 < frame_ ? shapes_.erase(it) : std::next(it);
    for (auto it = sourceDrawn_.begin(); it != sourceDrawn_.end();)
        it = it->second + 1 < frame_ ? sourceDrawn_.erase(it) : std::next(it);
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Sweeps normally fall on every tenth frame, so a copy last used in frame 5 survives the
        // one at 30 and goes at 40.
        if (frame_ - it->second.lastUse <= kKeepFrames) {
            ++it;
            continue;
        }
        release(it->second);
        it = entries_.erase(it);
    }
    if (bytes_ <= budget_) return;
    std::vector<std::pair<std::uint64_t, Key>> order;
    for (auto& [k, e] : entries_)
        order.push_back({e.lastUse, k});
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [use, k] : order) {
        // The counter has already advanced, so use + 1 == frame_ means drawn in the frame just
        // ended. Those copies stay even if they alone exceed the budget.
        if (bytes_ <= budget_ || use + 1 >= frame_) break; // keep what the last frame drew
        auto it = entries_.find(k);
        release(it->second);
        entries_.erase(it);
    }
}

} // namespace eng::sdl
