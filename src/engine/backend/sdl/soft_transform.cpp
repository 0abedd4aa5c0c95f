#include "engine/backend/sdl/soft_transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <vector>

namespace eng::sdl {

namespace {

// Fixed-point helpers on packed ARGB8888. Channels are handled two at a time in 16-bit lanes
// (0x00FF00FF masks), which keeps the inner loops free of calls even in unoptimised builds.

inline Uint32 premultiply(Uint32 p) {
    Uint32 a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    Uint32 rb = ((p & 0x00FF00FFu) * a + 0x00800080u) >> 8 & 0x00FF00FFu;
    Uint32 g = ((p & 0x0000FF00u) * a + 0x00008000u) >> 8 & 0x0000FF00u;
    return a << 24 | rb | g;
}

inline Uint32 lerp(Uint32 a, Uint32 b, Uint32 w) { // w in 0..256
    Uint32 iw = 256 - w;
    Uint32 rb = ((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w) >> 8 & 0x00FF00FFu;
    Uint32 ag = (((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w) >> 8 & 0x00FF00FFu;
    return rb | ag << 8;
}

struct Unpremultiplier {
    Uint32 recip[256]; ///< 255 / a in 16.16
    Unpremultiplier() {
        recip[0] = 0;
        for (Uint32 a = 1; a < 256; ++a)
            recip[a] = (255u * 65536u + a / 2) / a;
    }
};
const Unpremultiplier kUnpremul;

// Straight alpha from premultiplied, which is what SDL's blitter blends with.
inline Uint32 unpremultiply(Uint32 p) {
    Uint32 a = p >> 24;
    if (a == 255 || a == 0) return p;
    Uint32 k = kUnpremul.recip[a];
    Uint32 r = std::min<Uint32>(255, (((p >> 16) & 0xFF) * k + 32768) >> 16);
    Uint32 g = std::min<Uint32>(255, (((p >> 8) & 0xFF) * k + 32768) >> 16);
    Uint32 b = std::min<Uint32>(255, ((p & 0xFF) * k + 32768) >> 16);
    return a << 24 | r << 16 | g << 8 | b;
}

// A premultiplied pixel tinted by straight `tint` (each 0..256): colours by tint and alpha.
inline Uint32 tintPremultiplied(Uint32 p, const Uint32 tint[4]) {
    Uint32 a = ((p >> 24) * tint[3]) >> 8;
    if (a == 0) return 0;
    auto ch = [&](Uint32 c, Uint32 k) { return (((c & 0xFF) * k >> 8) * tint[3]) >> 8; };
    return a << 24 | ch(p >> 16, tint[0]) << 16 | ch(p >> 8, tint[1]) << 8 | ch(p, tint[2]);
}

inline Uint32 tintStraight(Uint32 p, const Uint32 tint[4]) {
    Uint32 a = ((p >> 24) * tint[3]) >> 8;
    if (a == 0) return 0;
    return a << 24 | ((((p >> 16) & 0xFF) * tint[0]) >> 8) << 16 |
           ((((p >> 8) & 0xFF) * tint[1]) >> 8) << 8 | (((p & 0xFF) * tint[2]) >> 8);
}

// The x range [lo, hi] where base + x * step stays within [minV, maxV]; false when empty.
inline bool span(float base, float step, float minV, float maxV, float& lo, float& hi) {
    if (std::fabs(step) < 1e-6f) {
        if (base < minV || base > maxV) return false;
        return true;
    }
    float a = (minV - base) / step, b = (maxV - base) / step;
    lo = std::max(lo, std::min(a, b));
    hi = std::min(hi, std::max(a, b));
    return lo <= hi;
}

} // namespace

std::uint64_t newSourceId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

void transformedSize(const SoftTransform& t, int& w, int& h) {
    if (t.angle == 0) {
        w = t.width;
        h = t.height;
        return;
    }
    double rad = t.angle * std::numbers::pi / 180.0;
    double c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
    // One pixel each side for the filtered edge.
    w = int(std::ceil(t.width * c + t.height * s)) + 2;
    h = int(std::ceil(t.width * s + t.height * c)) + 2;
}

SoftPixels transformPremultiplied(SDL_Surface* src, const SoftTransform& t) {
    SoftPixels result;
    int outW = 0, outH = 0;
    transformedSize(t, outW, outH);
    result.width = outW;
    result.height = outH;
    result.pixels.assign(size_t(outW) * size_t(outH), 0); // untouched pixels stay transparent
    SDL_LockSurface(src);
    const Uint32* sp = static_cast<const Uint32*>(src->pixels);
    const int spitch = src->pitch / 4, sw = src->w, sh = src->h;
    Uint32* op = result.pixels.data();
    const int opitch = outW;
    auto to256 = [](Uint8 c) { return Uint32(c) + (c >> 7); };
    const Uint32 tint[4] = {to256(t.tint.r), to256(t.tint.g), to256(t.tint.b), to256(t.tint.a)};

    if (t.angle == 0 && !t.flipX && !t.flipY && t.fill >= 1 && sw == outW && sh == outH) {
        for (int y = 0; y < outH; ++y)
            for (int x = 0; x < outW; ++x)
                op[y * opitch + x] = premultiply(tintStraight(sp[y * spitch + x], tint));
        SDL_UnlockSurface(src);
        return result;
    }

    std::vector<Uint32> pm;
    if (!t.nearest) {
        pm.resize(size_t(sw) * size_t(sh));
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x)
                pm[size_t(y) * sw + x] = premultiply(sp[y * spitch + x]);
    }
    auto texel = [&](int x, int y) -> Uint32 {
        return x < 0 || y < 0 || x >= sw || y >= sh ? 0u : pm[size_t(y) * sw + x];
    };
    const bool plainTint = tint[0] == 256 && tint[1] == 256 && tint[2] == 256 && tint[3] == 256;

    const double rad = t.angle * std::numbers::pi / 180.0;
    const float cs = float(std::cos(rad)), sn = float(std::sin(rad));
    const float qw = float(t.width), qh = float(t.height);
    const float kx = sw / qw, ky = sh / qh; // source texels per quad pixel
    const float keep = qw * std::clamp(t.fill, 0.0f, 1.0f);
    const float cx = outW * 0.5f, cy = outH * 0.5f;
    const float margin = t.nearest ? 0.0f : 1.0f; // the filtered edge fades out over a pixel
    // The fill edge is cut, not filtered. Mirrored quads keep their on-screen right part, which
    // shows the source's left part.
    float uMin = -margin, uMax = qw + margin;
    if (t.fill < 1) (t.flipX ? uMin : uMax) = t.flipX ? qw - keep : keep;
    // Source position steps per output pixel along a row, in 16.16 fixed point. The +16 texel
    // bias keeps coordinates positive so shifts floor them.
    constexpr float kOne = 65536.0f, kBias = 16.0f;
    const int dsx = int((t.flipX ? -cs : cs) * kx * kOne);
    const int dsy = int((t.flipY ? sn : -sn) * ky * kOne);
    for (int y = 0; y < outH; ++y) {
        float dy = y + 0.5f - cy;
        // u and v along the row, undoing the clockwise turn.
        float u0 = (0.5f - cx) * cs + dy * sn + qw * 0.5f;
        float v0 = -(0.5f - cx) * sn + dy * cs + qh * 0.5f;
        float lo = 0, hi = float(outW - 1);
        if (!span(u0, cs, uMin, uMax, lo, hi) || !span(v0, -sn, -margin, qh + margin, lo, hi))
            continue;
        int x0 = std::max(0, int(std::ceil(lo))), x1 = std::min(outW - 1, int(std::floor(hi)));
        float u = u0 + x0 * cs, v = v0 - x0 * sn;
        if (t.flipX) u = qw - u;
        if (t.flipY) v = qh - v;
        int fx = int((u * kx - 0.5f + kBias) * kOne), fy = int((v * ky - 0.5f + kBias) * kOne);
        Uint32* row = op + static_cast<std::ptrdiff_t>(y) * opitch;
        if (t.nearest) {
            fx += 1 << 15; // round to the nearest texel
            fy += 1 << 15;
            for (int x = x0; x <= x1; ++x, fx += dsx, fy += dsy) {
                int ix = std::clamp((fx >> 16) - int(kBias), 0, sw - 1);
                int iy = std::clamp((fy >> 16) - int(kBias), 0, sh - 1);
                row[x] = premultiply(tintStraight(sp[iy * spitch + ix], tint));
            }
            continue;
        }
        for (int x = x0; x <= x1; ++x, fx += dsx, fy += dsy) {
            int ix = (fx >> 16) - int(kBias), iy = (fy >> 16) - int(kBias);
            Uint32 wx = Uint32(fx >> 8) & 0xFF, wy = Uint32(fy >> 8) & 0xFF;
            Uint32 p00, p10, p01, p11;
            if (unsigned(ix) < unsigned(sw - 1) && unsigned(iy) < unsigned(sh - 1)) {
                const Uint32* s0 = &pm[size_t(iy) * sw + ix];
                p00 = s0[0];
                p10 = s0[1];
                p01 = s0[sw];
                p11 = s0[sw + 1];
            } else {
                p00 = texel(ix, iy);
                p10 = texel(ix + 1, iy);
                p01 = texel(ix, iy + 1);
                p11 = texel(ix + 1, iy + 1);
            }
            // Flat art is mostly runs of one colour: no filtering needed inside them.
            Uint32 m = p00 == p10 && p00 == p01 && p00 == p11
                           ? p00
                           : lerp(lerp(p00, p10, wx), lerp(p01, p11, wx), wy);
            row[x] = plainTint ? m : tintPremultiplied(m, tint);
        }
    }
    SDL_UnlockSurface(src);
    return result;
}

SDL_Surface* transformSurface(SDL_Surface* src, const SoftTransform& t) {
    SoftPixels px = transformPremultiplied(src, t);
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, px.width, px.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    for (int y = 0; y < px.height; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * out->pitch);
        for (int x = 0; x < px.width; ++x)
            row[x] = unpremultiply(px.pixels[size_t(y) * size_t(px.width) + size_t(x)]);
    }
    return out;
}

} // namespace eng::sdl
