#include "engine/backend/sdl/span_image.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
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
// included. With `kSolid` the source is the single pixel s[0]; with `kFaded` each source pixel
// is first taken at `opacity` (a solid source comes faded already). The vector forms round
// exactly as this one does, so the result depends on neither a run's length nor the processor.
template <bool kSolid, bool kFaded>
inline void blendScalar(std::uint32_t* d, const std::uint32_t* s, int i, int n,
                        std::uint32_t opacity) {
    for (; i < n; ++i) {
        std::uint32_t p = s[kSolid ? 0 : i], q = d[i];
        if constexpr (kFaded) p = fade(p, opacity);
        std::uint32_t ia = 255 - (p >> 24);
        std::uint32_t rb = ((q & 0x00FF00FFu) * ia + 0x00FF00FFu) >> 8 & 0x00FF00FFu;
        std::uint32_t ag = (((q >> 8) & 0x00FF00FFu) * ia + 0x00FF00FFu) >> 8 & 0x00FF00FFu;
        d[i] = p + (rb | ag << 8);
    }
}

template <bool kSolid, bool kFaded>
void blendPlain(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t opacity) {
    blendScalar<kSolid, kFaded>(d, s, 0, n, opacity);
}

#if defined(__SSE2__)
// Four pixels an iteration.
template <bool kSolid, bool kFaded>
void blendSse2(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t opacity) {
    int i = 0;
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
    blendScalar<kSolid, kFaded>(d, s, i, n, opacity);
}
#endif

#if defined(__x86_64__) || defined(__i386__)
#define LV_AVX2 __attribute__((target("avx2")))

LV_AVX2 inline __m256i fade256(__m256i x, __m256i op) {
    const __m256i half = _mm256_set1_epi16(128);
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, op), half);
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Eight pixels an iteration: the same steps as the SSE2 form on twice the width (unpacking
// and shuffling stay within each 128-bit half, which both operands share).
template <bool kSolid, bool kFaded>
LV_AVX2 void blendAvx2(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t opacity) {
    int i = 0;
    const __m256i zero = _mm256_setzero_si256(), ff = _mm256_set1_epi16(255);
    const __m256i op = _mm256_set1_epi16(static_cast<short>(opacity));
    // 255 - alpha of pixels 0, 1 (low) and 2, 3 (high) of each half, in every 16-bit lane.
    const __m256i alphaLo =
        _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1, 3, -1, 3,
                         -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    const __m256i alphaHi =
        _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1, 11,
                         -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
    __m256i sp = _mm256_set1_epi32(static_cast<int>(s[0]));
    __m256i ilo = _mm256_sub_epi16(ff, _mm256_shuffle_epi8(sp, alphaLo));
    __m256i ihi = _mm256_sub_epi16(ff, _mm256_shuffle_epi8(sp, alphaHi));
    for (; i + 8 <= n; i += 8) {
        if constexpr (!kSolid) {
            sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
            if constexpr (kFaded)
                sp = _mm256_packus_epi16(fade256(_mm256_unpacklo_epi8(sp, zero), op),
                                         fade256(_mm256_unpackhi_epi8(sp, zero), op));
            ilo = _mm256_sub_epi16(ff, _mm256_shuffle_epi8(sp, alphaLo));
            ihi = _mm256_sub_epi16(ff, _mm256_shuffle_epi8(sp, alphaHi));
        }
        __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        __m256i lo = _mm256_unpacklo_epi8(dp, zero), hi = _mm256_unpackhi_epi8(dp, zero);
        lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(lo, ilo), ff), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(hi, ihi), ff), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                            _mm256_add_epi8(sp, _mm256_packus_epi16(lo, hi)));
    }
    if (i == n) return;
    // The last 1 to 7 pixels in one masked step: short runs are most of a sprite's edges.
    const __m256i keep =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    if constexpr (!kSolid) {
        sp = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + i), keep);
        if constexpr (kFaded)
            sp = _mm256_packus_epi16(fade256(_mm256_unpacklo_epi8(sp, zero), op),
                                     fade256(_mm256_unpackhi_epi8(sp, zero), op));
        ilo = _mm256_sub_epi16(ff, _mm256_shuffle_epi8(sp, alphaLo));
        ihi = _mm256_sub_epi16(ff, _mm256_shuffle_epi8(sp, alphaHi));
    }
    __m256i dp = _mm256_maskload_epi32(reinterpret_cast<const int*>(d + i), keep);
    __m256i lo = _mm256_unpacklo_epi8(dp, zero), hi = _mm256_unpackhi_epi8(dp, zero);
    lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(lo, ilo), ff), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(hi, ihi), ff), 8);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(d + i), keep,
                           _mm256_add_epi8(sp, _mm256_packus_epi16(lo, hi)));
}
#endif

using BlendLoop = void (*)(std::uint32_t*, const std::uint32_t*, int, std::uint32_t);
struct BlendLoops {
    BlendLoop over, solid, faded;
};

const BlendLoops kPlainLoops{blendPlain<false, false>, blendPlain<true, false>,
                             blendPlain<false, true>};
#if defined(__SSE2__)
const BlendLoops kSse2Loops{blendSse2<false, false>, blendSse2<true, false>,
                            blendSse2<false, true>};
#endif
#if defined(__x86_64__) || defined(__i386__)
const BlendLoops kAvx2Loops{blendAvx2<false, false>, blendAvx2<true, false>,
                            blendAvx2<false, true>};
#endif

const BlendLoops* loopsFor(BlendIsa isa) {
    switch (isa) {
    case BlendIsa::Scalar:
        return &kPlainLoops;
    case BlendIsa::Sse2:
#if defined(__SSE2__)
        return &kSse2Loops;
#else
        return nullptr;
#endif
    case BlendIsa::Avx2:
#if defined(__x86_64__) || defined(__i386__)
        __builtin_cpu_init(); // the choice is made while statics start, maybe before libgcc's
        return __builtin_cpu_supports("avx2") ? &kAvx2Loops : nullptr;
#else
        return nullptr;
#endif
    }
    return nullptr;
}

// Chosen once, for the processor the game runs on.
const BlendLoops& gLoops = *loopsFor(bestBlendIsa());

template <bool kSolid, bool kFaded = false>
inline void blendRun(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t opacity = 255) {
    static_assert(!(kSolid && kFaded));
    if constexpr (kSolid)
        gLoops.solid(d, s, n, opacity);
    else if constexpr (kFaded)
        gLoops.faded(d, s, n, opacity);
    else
        gLoops.over(d, s, n, opacity);
}

} // namespace

SpanImage::SpanImage(SoftPixels&& px) : width_(px.width), height_(px.height) {
    opaque_ = width_ > 0 && height_ > 0 &&
              std::all_of(px.pixels.begin(), px.pixels.end(),
                          [](std::uint32_t p) { return (p >> 24) == 255; });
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

// Inlined into the row walk, with the image's arrays held in registers: a call per run, or
// reloading them after every store (which could alias them), cost as much as short runs' pixels.
[[gnu::always_inline]] inline void SpanImage::drawRun(const Run& run, const std::uint32_t* pixels,
                                                      std::uint32_t* row, int offX, int a, int b,
                                                      std::uint8_t opacity) {
    // Image columns [a, b) of `run` onto target columns [a - offX, b - offX) of `row`.
    std::uint32_t* d = row + (a - offX);
    const std::uint32_t* img = pixels + run.value + (a - run.start);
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
    const Run* const runs = runs_.data();
    const std::uint32_t* const rowRuns = rowRuns_.data();
    const std::uint32_t* const pixels = pixels_.data();
    auto* const base = static_cast<std::uint8_t*>(target->pixels);
    const std::ptrdiff_t pitch = target->pitch;
    const int from = std::max(vis.x + offX, 0), to = std::min(vis.x + vis.w + offX, width_);
    const int y0 = std::max(vis.y, -offY), y1 = std::min(vis.y + vis.h, height_ - offY);
    SDL_LockSurface(target);
    for (int ty = y0; ty < y1; ++ty) {
        const int iy = ty + offY;
        auto* row =
            reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(ty) * pitch);
        const Run* r = runs + rowRuns[iy];
        const Run* const end = runs + rowRuns[iy + 1];
        if (!mask) {
            for (; r != end; ++r) {
                int a = std::max<int>(r->start, from), b = std::min<int>(r->start + r->length, to);
                if (a < b) drawRun(*r, pixels, row, offX, a, b, opacity);
            }
            continue;
        }
        for (; r != end; ++r) {
            int a = std::max<int>(r->start, from), b = std::min<int>(r->start + r->length, to);
            if (a >= b) continue;
            forVisible(mask, ty, a - offX, b - offX, [&](int ta, int tb) {
                drawRun(*r, pixels, row, offX, ta + offX, tb + offX, opacity);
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

BlendIsa bestBlendIsa() {
    if (loopsFor(BlendIsa::Avx2)) return BlendIsa::Avx2;
    if (loopsFor(BlendIsa::Sse2)) return BlendIsa::Sse2;
    return BlendIsa::Scalar;
}

bool blendIsaSupported(BlendIsa isa) {
    return loopsFor(isa) != nullptr;
}

void blendRowWith(BlendIsa isa, std::uint32_t* dst, const std::uint32_t* src, int n, bool solid,
                  std::uint8_t opacity) {
    const BlendLoops* loops = loopsFor(isa);
    if (!loops) return;
    if (solid)
        loops->solid(dst, src, n, 255);
    else if (opacity != 255)
        loops->faded(dst, src, n, opacity);
    else
        loops->over(dst, src, n, 255);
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
