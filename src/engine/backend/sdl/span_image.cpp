#include "engine/backend/sdl/span_image.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::sdl {

namespace {

inline std::uint32_t premultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    std::uint32_t rb = ((p & 0x00FF00FFu) * a + 0x00800080u) >> 8 & 0x00FF00FFu;
    std::uint32_t g = ((p & 0x0000FF00u) * a + 0x00008000u) >> 8 & 0x0000FF00u;
    return a << 24 | rb | g;
}

// Premultiplied `p` at `opacity`/255, every channel rounded to nearest.
inline std::uint32_t fade(std::uint32_t p, std::uint32_t opacity) {
    std::uint32_t rb = (p & 0x00FF00FFu) * opacity + 0x00800080u;
    std::uint32_t ag = ((p >> 8) & 0x00FF00FFu) * opacity + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    return rb | ag << 8;
}

// Premultiplied source over a destination: d (255 - a) / 255 + s in every channel, alpha
// included. Four pixels at a time with SSE2 where there is SSE2 (every x86-64); the scalar
// form rounds the same way, so the result does not depend on a run's length. With `kSolid`
// the source is the single pixel s[0]; with `kFaded` each source pixel is first taken at
// `opacity` (a solid source comes faded already).
template <bool kSolid, bool kFaded = false>
inline void blendRun(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t opacity = 255) {
    static_assert(!(kSolid && kFaded));
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(255);
    const __m128i op = _mm_set1_epi16(static_cast<short>(opacity)), half = _mm_set1_epi16(128);
    // (x * opacity) / 255 rounded, per 16-bit lane: t = x * op + 128, (t + (t >> 8)) >> 8.
    auto fade16 = [&](__m128i x) {
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, op), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    auto weights = [&](__m128i sp, __m128i& ilo, __m128i& ihi) {
        __m128i a = _mm_srli_epi32(sp, 24);
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16)); // alpha in both 16-bit halves
        ilo = _mm_sub_epi16(ff, _mm_shuffle_epi32(a, _MM_SHUFFLE(1, 1, 0, 0)));
        ihi = _mm_sub_epi16(ff, _mm_shuffle_epi32(a, _MM_SHUFFLE(3, 3, 2, 2)));
    };
    __m128i sp = _mm_set1_epi32(static_cast<int>(s[0])), ilo, ihi;
    weights(sp, ilo, ihi);
    for (; i + 4 <= n; i += 4) {
        if constexpr (!kSolid) {
            sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            if constexpr (kFaded)
                sp = _mm_packus_epi16(fade16(_mm_unpacklo_epi8(sp, zero)),
                                      fade16(_mm_unpackhi_epi8(sp, zero)));
            weights(sp, ilo, ihi);
        }
        __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i lo = _mm_unpacklo_epi8(dp, zero), hi = _mm_unpackhi_epi8(dp, zero);
        lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(lo, ilo), ff), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(hi, ihi), ff), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                         _mm_add_epi8(sp, _mm_packus_epi16(lo, hi)));
    }
#endif
    for (; i < n; ++i) {
        std::uint32_t p = s[kSolid ? 0 : i], q = d[i];
        if constexpr (kFaded) p = fade(p, opacity);
        std::uint32_t ia = 255 - (p >> 24);
        std::uint32_t rb = ((q & 0x00FF00FFu) * ia + 0x00FF00FFu) >> 8 & 0x00FF00FFu;
        std::uint32_t ag = (((q >> 8) & 0x00FF00FFu) * ia + 0x00FF00FFu) >> 8 & 0x00FF00FFu;
        d[i] = p + (rb | ag << 8);
    }
}

} // namespace

SpanImage::SpanImage(SoftPixels&& px) : width_(px.width), height_(px.height) {
    // A call per run costs more than blending a few pixels, so only runs of some length get
    // their own fill or copy; short ones join the blended runs around them.
    constexpr int kMinFill = 8, kMinCopy = 32;
    rowRuns_.reserve(std::size_t(height_) + 1);
    const std::uint32_t* row = nullptr;
    auto push = [&](int a, int b, RunKind kind, std::uint32_t color) {
        // Runs stay under 65536 pixels so they fit the 16-bit fields.
        for (; a < b; a += 65535) {
            int n = std::min(b - a, 65535);
            Run run{std::uint16_t(a), std::uint16_t(n), kind, color};
            if (kind == RunKind::Blend || kind == RunKind::Copy) {
                run.value = static_cast<std::uint32_t>(pixels_.size());
                pixels_.insert(pixels_.end(), row + a, row + a + n);
            }
            runs_.push_back(run);
        }
    };
    auto pushLoose = [&](int a, int b, bool opaque) {
        if (a < b) push(a, b, opaque && b - a >= kMinCopy ? RunKind::Copy : RunKind::Blend, 0);
    };
    for (int y = 0; y < height_; ++y) {
        rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
        row = &px.pixels[std::size_t(y) * std::size_t(width_)];
        int x = 0;
        while (x < width_) {
            if ((row[x] >> 24) == 0) {
                ++x;
                continue;
            }
            // One stretch of visible pixels: pixel-by-pixel parts between long one-colour runs.
            int loose = x;           // start of the pixels not yet in a run
            bool looseOpaque = true; // all of them opaque
            while (x < width_ && (row[x] >> 24) != 0) {
                int same = x + 1;
                while (same < width_ && row[same] == row[x])
                    ++same;
                if (same - x >= kMinFill) {
                    pushLoose(loose, x, looseOpaque);
                    push(x, same, (row[x] >> 24) == 255 ? RunKind::Fill : RunKind::FillBlend,
                         row[x]);
                    loose = same;
                    looseOpaque = true;
                } else {
                    looseOpaque = looseOpaque && (row[x] >> 24) == 255;
                }
                x = same;
            }
            pushLoose(loose, x, looseOpaque);
        }
    }
    rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
    pixels_.shrink_to_fit();
    runs_.shrink_to_fit();
}

void SpanImage::drawRun(const Run& run, std::uint32_t* row, int offX, int a, int b,
                        std::uint8_t opacity) const {
    // Image columns [a, b) of `run` onto target columns [a - offX, b - offX) of `row`.
    std::uint32_t* d = row + (a - offX);
    const std::uint32_t* img = pixels_.data() + run.value + (a - run.start);
    const int n = b - a;
    if (opacity != 255) {
        // A fade: the same copy serves every step of it, faded here on its way out.
        if (run.kind == RunKind::Fill || run.kind == RunKind::FillBlend) {
            std::uint32_t c = fade(run.value, opacity);
            blendRun<true>(d, &c, n);
            return;
        }
        blendRun<false, true>(d, img, n, opacity);
        return;
    }
    switch (run.kind) {
    case RunKind::Blend:
        blendRun<false>(d, img, n);
        break;
    case RunKind::Copy:
        std::memcpy(d, img, std::size_t(n) * 4);
        break;
    case RunKind::Fill:
        std::fill(d, d + n, run.value);
        break;
    case RunKind::FillBlend:
        blendRun<true>(d, &run.value, n);
        break;
    }
}

void SpanImage::drawOver(SDL_Surface* target, const SDL_Rect& src, int x, int y,
                         const SDL_Rect& clip, const MaskFilter* mask, std::uint8_t opacity) const {
    if (opacity == 0) return;
    // Visible part, in target coordinates.
    SDL_Rect bounds{0, 0, target->w, target->h}, area{x, y, src.w, src.h}, vis, c;
    if (!SDL_IntersectRect(&clip, &bounds, &c) || !SDL_IntersectRect(&area, &c, &vis)) return;
    const int offX = src.x - x, offY = src.y - y; // target -> image
    SDL_LockSurface(target);
    for (int ty = vis.y; ty < vis.y + vis.h; ++ty) {
        int iy = ty + offY;
        if (iy < 0 || iy >= height_) continue;
        int from = std::max(vis.x + offX, 0), to = std::min(vis.x + vis.w + offX, width_);
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                             static_cast<std::ptrdiff_t>(ty) * target->pitch);

        for (std::uint32_t r = rowRuns_[iy]; r < rowRuns_[iy + 1]; ++r) {
            const Run& run = runs_[r];
            int a = std::max<int>(run.start, from), b = std::min<int>(run.start + run.length, to);
            if (a >= b) continue;
            if (!mask) {
                drawRun(run, row, offX, a, b, opacity);
                continue;
            }
            forVisible(mask, ty, a - offX, b - offX, [&](int ta, int tb) {
                drawRun(run, row, offX, ta + offX, tb + offX, opacity);
            });
        }
    }
    SDL_UnlockSurface(target);
}

void blendFill(SDL_Surface* target, const SDL_Rect& rect, SDL_Color c, const SDL_Rect& clip,
               const MaskFilter* mask) {
    SDL_Rect bounds{0, 0, target->w, target->h}, cl, r;
    if (c.a == 0 || !SDL_IntersectRect(&clip, &bounds, &cl) || !SDL_IntersectRect(&rect, &cl, &r))
        return;
    // One premultiplied source pixel; its A lane gives out A = a + dstA (1 - a), as SDL does.
    std::uint32_t p = premultiply(std::uint32_t(c.a) << 24 | std::uint32_t(c.r) << 16 |
                                  std::uint32_t(c.g) << 8 | c.b);
    SDL_LockSurface(target);
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * target->pitch);
        forVisible(mask, y, r.x, r.x + r.w, [&](int a, int b) {
            if (c.a == 255) {
                std::fill(row + a, row + b, p);
                return;
            }
            blendRun<true>(row + a, &p, b - a);
        });
    }
    SDL_UnlockSurface(target);
}

void blendRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    blendRun<false>(dst, src, n);
}

void copyFill(SDL_Surface* target, const SDL_Rect& rect, SDL_Color c, const SDL_Rect& clip) {
    SDL_Rect bounds{0, 0, target->w, target->h}, cl, r;
    if (!SDL_IntersectRect(&clip, &bounds, &cl) || !SDL_IntersectRect(&rect, &cl, &r)) return;
    std::uint32_t p =
        std::uint32_t(c.a) << 24 | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
    SDL_LockSurface(target);
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * target->pitch);
        std::fill(row + r.x, row + r.x + r.w, p);
    }
    SDL_UnlockSurface(target);
}

} // namespace eng::sdl
