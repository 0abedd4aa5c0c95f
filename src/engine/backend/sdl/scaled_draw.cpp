#include "engine/backend/sdl/scaled_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LV_GATHER_AVX2 1
#endif

namespace eng::sdl {

namespace {

// Straight-alpha ARGB `p` tinted by `t` (colour multiplied, alpha scaled), premultiplied.
inline std::uint32_t tintPremultiplied(std::uint32_t p, const SDL_Color& t, bool plain) {
    std::uint32_t a = p >> 24;
    if (a == 0) return 0;
    std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (!plain) {
        a = (a * t.a + 127) / 255;
        r = (r * t.r + 127) / 255;
        g = (g * t.g + 127) / 255;
        b = (b * t.b + 127) / 255;
    }
    if (a != 255) {
        r = (r * a + 127) / 255;
        g = (g * a + 127) / 255;
        b = (b * a + 127) / 255;
    }
    return a << 24 | r << 16 | g << 8 | b;
}

// A premultiplied pixel faded by `opacity` (0..256), two channels at a time.
inline std::uint32_t faded(std::uint32_t p, std::uint32_t opacity) {
    std::uint32_t rb = ((p & 0x00FF00FFu) * opacity + 0x00800080u) >> 8 & 0x00FF00FFu;
    std::uint32_t ag = (((p >> 8) & 0x00FF00FFu) * opacity + 0x00800080u) >> 8 & 0x00FF00FFu;
    return rb | ag << 8;
}

// How a source pixel is taken as it is blended, chosen once per draw so the pixel loops carry
// no test of it: from the ready copy as it is, from the ready copy faded, or tinted and
// premultiplied now.
enum class Take { Ready, ReadyFaded, Raw };

template <Take kTakeOf> struct Sampler {
    static constexpr Take kTake = kTakeOf;
    SDL_Color tint;
    bool plain;
    std::uint32_t opacity; ///< 0..256, for the ready copy
    [[gnu::always_inline]] std::uint32_t operator()(std::uint32_t p) const {
        if constexpr (kTake == Take::Ready)
            return p;
        else if constexpr (kTake == Take::ReadyFaded)
            return faded(p, opacity);
        else
            return plain && (p >> 24) == 255 ? p : tintPremultiplied(p, tint, plain);
    }
};

// Calls `f` with the sampler this draw takes its pixels through.
template <class F> void withSampler(const ScaledDraw& d, bool plain, F&& f) {
    const std::uint32_t opacity = std::uint32_t(d.tint.a) + (d.tint.a >> 7);
    if (!d.ready)
        f(Sampler<Take::Raw>{d.tint, plain, opacity});
    else if (opacity == 256)
        f(Sampler<Take::Ready>{d.tint, plain, opacity});
    else
        f(Sampler<Take::ReadyFaded>{d.tint, plain, opacity});
}

// The kept share of the quad, before turning: the sprite's own left, which is the quad's left
// on screen, or its right when mirrored.
SDL_FRect keptPart(const ScaledDraw& d) {
    float kept = d.quad.w * std::clamp(d.fill, 0.0f, 1.0f);
    return {d.flipX ? d.quad.x + d.quad.w - kept : d.quad.x, d.quad.y, kept, d.quad.h};
}

} // namespace

SDL_Rect scaledBounds(const ScaledDraw& d) {
    SDL_FRect k = keptPart(d);
    float minX = k.x, maxX = k.x + k.w, minY = k.y, maxY = k.y + k.h;
    if (d.angle != 0) {
        float rad = static_cast<float>(d.angle) * 3.14159265f / 180.0f;
        float cs = std::cos(rad), sn = std::sin(rad);
        minX = minY = 1e30f;
        maxX = maxY = -1e30f;
        for (int i = 0; i < 4; ++i) {
            float dx = (i & 1 ? k.x + k.w : k.x) - d.pivot.x,
                  dy = (i & 2 ? k.y + k.h : k.y) - d.pivot.y;
            float x = d.pivot.x + dx * cs - dy * sn, y = d.pivot.y + dx * sn + dy * cs;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    int x0 = static_cast<int>(std::ceil(minX - 0.5f));
    int x1 = static_cast<int>(std::ceil(maxX - 0.5f));
    int y0 = static_cast<int>(std::ceil(minY - 0.5f));
    int y1 = static_cast<int>(std::ceil(maxY - 0.5f));
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

// Blends the premultiplied pixels gathered in `row` (row[i] for output column start + i) over
// `out`, and starts the next stretch.
struct RunBlender {
    std::uint32_t* out;
    std::uint32_t* row;
    int start = 0, count = 0;
    [[gnu::always_inline]] void push(int x, std::uint32_t p) {
        if (count == 0) start = x;
        row[count++] = p;
    }
    [[gnu::always_inline]] void flush() {
        if (count > 0) blendRow(out + start, row, count);
        count = 0;
    }
};

#if defined(LV_GATHER_AVX2)
#define LV_AVX2 __attribute__((target("avx2")))

// Eight gathered pixels at a time, blended as the run blender's loops blend them (the same
// rounding, channel by channel), so the result is the scalar walk's to the bit. A transparent
// pixel of a ready copy is 0, and 0 blended over a pixel leaves it as it was, so a group is
// blended whole and only skipped when every pixel in it is transparent.
struct Gather8 {
    __m256i opacity; ///< in every 16-bit lane
    // `faded` in 16-bit lanes: no channel's product passes 16 bits.
    LV_AVX2 static __m256i fade(__m256i p, __m256i op) {
        const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(0x80);
        __m256i lo = _mm256_unpacklo_epi8(p, zero), hi = _mm256_unpackhi_epi8(p, zero);
        lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(lo, op), half), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(hi, op), half), 8);
        return _mm256_packus_epi16(lo, hi);
    }
    // Premultiplied `sp` over the eight pixels at `d` where `keep` is set.
    LV_AVX2 static void blend(std::uint32_t* d, __m256i sp, __m256i keep, bool whole) {
        const __m256i zero = _mm256_setzero_si256(), ff = _mm256_set1_epi16(255);
        const __m256i alphaLo =
            _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1, 3, -1,
                             3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
        const __m256i alphaHi =
            _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1,
                             11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
        __m256i ilo = _mm256_sub_epi16(ff, _mm256_shuffle_epi8(sp, alphaLo));
        __m256i ihi = _mm256_sub_epi16(ff, _mm256_shuffle_epi8(sp, alphaHi));
        __m256i dp = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d))
                           : _mm256_maskload_epi32(reinterpret_cast<const int*>(d), keep);
        __m256i lo = _mm256_unpacklo_epi8(dp, zero), hi = _mm256_unpackhi_epi8(dp, zero);
        lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(lo, ilo), ff), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(hi, ihi), ff), 8);
        __m256i out = _mm256_add_epi8(sp, _mm256_packus_epi16(lo, hi));
        if (whole)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), out);
        else
            _mm256_maskstore_epi32(reinterpret_cast<int*>(d), keep, out);
    }
    template <Take kTake>
    [[gnu::always_inline]] LV_AVX2 inline void put(std::uint32_t* d, __m256i p, __m256i keep,
                                                   bool whole) const {
        const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
        if (_mm256_testz_si256(p, alpha)) return; // all transparent
        if constexpr (kTake == Take::ReadyFaded) p = fade(p, opacity);
        blend(d, p, keep, whole);
    }
};

template <bool kFlipX, bool kFlipY, Take kTake>
LV_AVX2 void turnedStretchAvx2(std::uint32_t* out, const std::uint32_t* pixels, int pitch,
                               int lastX, int lastY, int a, int b, int fu, int fv, int du, int dv,
                               std::uint32_t opacity) {
    const Gather8 g{_mm256_set1_epi16(static_cast<short>(opacity))};
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i u =
        _mm256_add_epi32(_mm256_set1_epi32(fu), _mm256_mullo_epi32(lane, _mm256_set1_epi32(du)));
    __m256i v =
        _mm256_add_epi32(_mm256_set1_epi32(fv), _mm256_mullo_epi32(lane, _mm256_set1_epi32(dv)));
    const __m256i stepU = _mm256_set1_epi32(int(unsigned(du) * 8u)),
                  stepV = _mm256_set1_epi32(int(unsigned(dv) * 8u));
    const __m256i zero = _mm256_setzero_si256(), maxX = _mm256_set1_epi32(lastX),
                  maxY = _mm256_set1_epi32(lastY), rowStep = _mm256_set1_epi32(pitch);
    auto read = [&](__m256i keep) LV_AVX2 {
        __m256i sx = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(u, 16), zero), maxX);
        __m256i sy = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(v, 16), zero), maxY);
        if constexpr (kFlipX) sx = _mm256_sub_epi32(maxX, sx);
        if constexpr (kFlipY) sy = _mm256_sub_epi32(maxY, sy);
        __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(sy, rowStep), sx);
        return _mm256_mask_i32gather_epi32(zero, reinterpret_cast<const int*>(pixels), at, keep, 4);
    };
    const __m256i all = _mm256_set1_epi32(-1);
    int x = a;
    for (; x + 8 <= b; x += 8) {
        g.put<kTake>(out + x, read(all), all, true);
        u = _mm256_add_epi32(u, stepU);
        v = _mm256_add_epi32(v, stepV);
    }
    if (x < b) {
        const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(b - x), lane);
        g.put<kTake>(out + x, read(keep), keep, false);
    }
}

template <Take kTake>
LV_AVX2 void uprightStretchAvx2(std::uint32_t* out, const std::uint32_t* in, const int* cols,
                                int x0, int a, int b, std::uint32_t opacity) {
    const Gather8 g{_mm256_set1_epi16(static_cast<short>(opacity))};
    const __m256i zero = _mm256_setzero_si256(), all = _mm256_set1_epi32(-1);
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    int x = a;
    for (; x + 8 <= b; x += 8) {
        __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols + (x - x0)));
        g.put<kTake>(out + x, _mm256_i32gather_epi32(reinterpret_cast<const int*>(in), at, 4), all,
                     true);
    }
    if (x < b) {
        const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(b - x), lane);
        __m256i at = _mm256_maskload_epi32(cols + (x - x0), keep);
        g.put<kTake>(
            out + x,
            _mm256_mask_i32gather_epi32(zero, reinterpret_cast<const int*>(in), at, keep, 4), keep,
            false);
    }
}

// Whether the gathering loops may run: the processor has AVX2, and the draw itself uses it.
const bool kGather = bestBlendIsa() == BlendIsa::Avx2;
#endif

// One stretch [a, b) of a turned row: the source position starts at (fu, fv) and moves by
// (du, dv) a column, 16.16 fixed point. Mirroring and the way pixels are taken are template
// arguments, so the loop holds nothing but the walk, the read and the test for transparency.
template <bool kFlipX, bool kFlipY, class S>
void turnedStretch(std::uint32_t* out, std::uint32_t* gathered, const std::uint32_t* pixels,
                   int pitch, int lastX, int lastY, int a, int b, int fu, int fv, int du, int dv,
                   const S& sample) {
#if defined(LV_GATHER_AVX2)
    if constexpr (S::kTake != Take::Raw)
        if (kGather) {
            turnedStretchAvx2<kFlipX, kFlipY, S::kTake>(out, pixels, pitch, lastX, lastY, a, b, fu,
                                                        fv, du, dv, sample.opacity);
            return;
        }
#endif
    RunBlender runs{out, gathered};
    for (int x = a; x < b; ++x, fu += du, fv += dv) {
        int sx = std::clamp(fu >> 16, 0, lastX), sy = std::clamp(fv >> 16, 0, lastY);
        if constexpr (kFlipX) sx = lastX - sx;
        if constexpr (kFlipY) sy = lastY - sy;
        std::uint32_t p = pixels[sy * pitch + sx];
        if ((p >> 24) == 0) {
            runs.flush();
            continue;
        }
        runs.push(x, sample(p));
    }
    runs.flush();
}

// The turned case: each output pixel's centre turned back into the quad picks its source
// pixel. Along a row the source position moves by a constant step, so it is walked in 16.16
// fixed point over just the columns whose centres fall in the kept part, and only the runs of
// shown pixels are blended.
template <bool kFlipX, bool kFlipY, class S>
void drawTurned(SDL_Surface* target, const SDL_Surface* src, const ScaledDraw& d,
                const SDL_Rect& vis, const MaskFilter* mask, const S& sample) {
    const SDL_FRect kept = keptPart(d);
    const float rad = static_cast<float>(d.angle) * 3.14159265f / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float kx = float(src->w) / d.quad.w, ky = float(src->h) / d.quad.h;
    thread_local std::vector<std::uint32_t> row;
    row.resize(std::size_t(vis.w));
    std::uint32_t* gathered = row.data();
    const int pitch = d.ready ? src->w : src->pitch / 4, lastX = src->w - 1, lastY = src->h - 1;
    const auto* pixels = d.ready ? d.ready : static_cast<const std::uint32_t*>(src->pixels);
    const SDL_FPoint pivot = d.pivot;
    const SDL_FRect quad = d.quad;
    constexpr float kOne = 65536.0f;
    // Turning back is turning by -angle: u and v of column x are u0 + x * cs, v0 - x * sn.
    const int du = static_cast<int>(std::lround(cs * kx * kOne));
    const int dv = static_cast<int>(std::lround(-sn * ky * kOne));
    SDL_LockSurface(target);
    for (int ty = vis.y; ty < vis.y + vis.h; ++ty) {
        auto* out =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                             static_cast<std::ptrdiff_t>(ty) * target->pitch);
        const float dy = float(ty) + 0.5f - pivot.y;
        const float u0 = pivot.x + (0.5f - pivot.x) * cs + dy * sn;
        const float v0 = pivot.y - (0.5f - pivot.x) * sn + dy * cs;
        auto inside = [&](int x) {
            float ux = u0 + float(x) * cs, uy = v0 - float(x) * sn;
            return ux >= kept.x && ux < kept.x + kept.w && uy >= kept.y && uy < kept.y + kept.h;
        };
        // The columns whose centres lie in the kept part, one interval since it is convex:
        // solved for, then settled by the exact test at its ends.
        float lo = float(vis.x), hi = float(vis.x + vis.w - 1);
        auto within = [&](float base, float step, float minV, float maxV) {
            if (std::fabs(step) < 1e-7f) return base >= minV && base < maxV;
            float p = (minV - base) / step, q = (maxV - base) / step;
            lo = std::max(lo, std::min(p, q) - 1);
            hi = std::min(hi, std::max(p, q) + 1);
            return lo <= hi;
        };
        if (!within(u0, cs, kept.x, kept.x + kept.w) || !within(v0, -sn, kept.y, kept.y + kept.h))
            continue;
        int first = std::max(vis.x, static_cast<int>(std::floor(lo)));
        int last = std::min(vis.x + vis.w - 1, static_cast<int>(std::ceil(hi)));
        while (first <= last && !inside(first))
            ++first;
        while (last >= first && !inside(last))
            --last;
        if (first > last) continue;
        forVisible(mask, ty, first, last + 1, [&](int a, int b) {
            float ux = u0 + float(a) * cs, uy = v0 - float(a) * sn;
            int fu = static_cast<int>(std::lround((ux - quad.x) * kx * kOne));
            int fv = static_cast<int>(std::lround((uy - quad.y) * ky * kOne));
            turnedStretch<kFlipX, kFlipY>(out, gathered, pixels, pitch, lastX, lastY, a, b, fu, fv,
                                          du, dv, sample);
        });
    }
    SDL_UnlockSurface(target);
}

// One row of the upright case: output columns [a, b) read source columns cols[x - x0] of `in`.
template <class S>
void scaledStretch(std::uint32_t* out, std::uint32_t* gathered, const std::uint32_t* in,
                   const int* cols, int x0, int a, int b, const S& sample) {
    // Only the stretches where the sprite shows: its transparent margins, often most of its
    // box, would be blended for no change.
#if defined(LV_GATHER_AVX2)
    if constexpr (S::kTake != Take::Raw)
        if (kGather) {
            uprightStretchAvx2<S::kTake>(out, in, cols, x0, a, b, sample.opacity);
            return;
        }
#endif
    RunBlender runs{out, gathered};
    for (int x = a; x < b; ++x) {
        std::uint32_t p = in[cols[x - x0]];
        if ((p >> 24) == 0) {
            runs.flush();
            continue;
        }
        runs.push(x, sample(p));
    }
    runs.flush();
}

template <class S>
void drawUpright(SDL_Surface* target, const SDL_Surface* src, const ScaledDraw& d,
                 const SDL_Rect& vis, const MaskFilter* mask, const S& sample) {
    // Source column of every visible output column, once for all rows.
    thread_local std::vector<int> columns;
    columns.resize(std::size_t(vis.w));
    const float kx = float(src->w) / d.quad.w, ky = float(src->h) / d.quad.h;
    for (int i = 0; i < vis.w; ++i) {
        int sx = static_cast<int>((float(vis.x + i) + 0.5f - d.quad.x) * kx);
        sx = std::clamp(sx, 0, src->w - 1);
        columns[std::size_t(i)] = d.flipX ? src->w - 1 - sx : sx;
    }
    thread_local std::vector<std::uint32_t> row;
    row.resize(std::size_t(vis.w));
    // Plain pointers: a thread-local container read per pixel costs a lookup each time.
    const int* cols = columns.data();
    std::uint32_t* gathered = row.data();
    SDL_LockSurface(target);
    for (int ty = vis.y; ty < vis.y + vis.h; ++ty) {
        int sy = std::clamp(static_cast<int>((float(ty) + 0.5f - d.quad.y) * ky), 0, src->h - 1);
        if (d.flipY) sy = src->h - 1 - sy;
        const auto* in = d.ready ? d.ready + static_cast<std::ptrdiff_t>(sy) * src->w
                                 : reinterpret_cast<const std::uint32_t*>(
                                       static_cast<const std::uint8_t*>(src->pixels) +
                                       static_cast<std::ptrdiff_t>(sy) * src->pitch);
        auto* out =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                             static_cast<std::ptrdiff_t>(ty) * target->pitch);
        forVisible(mask, ty, vis.x, vis.x + vis.w, [&](int a, int b) {
            scaledStretch(out, gathered, in, cols, vis.x, a, b, sample);
        });
    }
    SDL_UnlockSurface(target);
}

} // namespace

void drawScaledOver(SDL_Surface* target, const SDL_Surface* src, const ScaledDraw& d,
                    const SDL_Rect& clip, const MaskFilter* mask) {
    if (d.tint.a == 0 || src->w <= 0 || src->h <= 0 || !(d.quad.w > 0) || !(d.quad.h > 0)) return;
    SDL_Rect bounds = scaledBounds(d), whole{0, 0, target->w, target->h}, c, vis;
    if (!SDL_IntersectRect(&clip, &whole, &c) || !SDL_IntersectRect(&bounds, &c, &vis)) return;
    const bool plain = d.tint.r == 255 && d.tint.g == 255 && d.tint.b == 255 && d.tint.a == 255;
    withSampler(d, plain, [&](const auto& sample) {
        if (d.angle == 0)
            drawUpright(target, src, d, vis, mask, sample);
        else if (d.flipX)
            d.flipY ? drawTurned<true, true>(target, src, d, vis, mask, sample)
                    : drawTurned<true, false>(target, src, d, vis, mask, sample);
        else
            d.flipY ? drawTurned<false, true>(target, src, d, vis, mask, sample)
                    : drawTurned<false, false>(target, src, d, vis, mask, sample);
    });
}

const std::uint32_t* LiveRasters::get(std::uint64_t sourceId, const SDL_Surface* src,
                                      SDL_Color tint, std::size_t shown) {
    Key key{sourceId, std::uint32_t(tint.r) << 16 | std::uint32_t(tint.g) << 8 | tint.b};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = frame_;
        return it->second.pixels.data();
    }
    const std::size_t size = std::size_t(src->w) * std::size_t(src->h);
    // Made once, it pays off over a few frames only when it is not much more than is drawn.
    if (size == 0 || size > 2 * shown + 4096 || pixels_ + size > kMaxPixels) return nullptr;
    Entry& e = entries_[key];
    e.lastUse = frame_;
    pixels_ += size;
    const SDL_Color colour{tint.r, tint.g, tint.b, 255};
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255;
    e.pixels.resize(std::size_t(src->w) * std::size_t(src->h));
    for (int y = 0; y < src->h; ++y) {
        const auto* in =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * src->pitch);
        std::uint32_t* out = &e.pixels[std::size_t(y) * std::size_t(src->w)];
        for (int x = 0; x < src->w; ++x)
            out[x] = tintPremultiplied(in[x], colour, plain && (in[x] >> 24) == 255);
    }
    return e.pixels.data();
}

void LiveRasters::endFrame() {
    ++frame_;
    // Long enough for a pulse or a spin that pauses; short enough not to hoard.
    constexpr std::uint64_t kKeepFrames = 30;
    if (frame_ % 10 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUse <= kKeepFrames) {
            ++it;
            continue;
        }
        pixels_ -= it->second.pixels.size();
        it = entries_.erase(it);
    }
}

} // namespace eng::sdl
