/*
 * Draws a scaled, optionally mirrored sprite into a surface on the CPU, taking one source pixel
 * for each output pixel. scaledBounds decides which pixels the quad covers; drawScaledOver cuts
 * that to the clip and target, then builds each row's visible parts in a scratch buffer and blends
 * them. The buffers are kept per thread, so repeated draws reuse their memory.
 */
#include "platform/sdl/scaled_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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
    // Uses the alpha already tinted above: an opaque white pixel under a white tint of alpha 128
    // ends with 128 in all four channels.
    if (a != 255) {
        r = (r * a + 127) / 255;
        g = (g * a + 127) / 255;
        b = (b * a + 127) / 255;
    }
    return a << 24 | r << 16 | g << 8 | b;
}

} // namespace

SDL_Rect scaledBounds(const ScaledDraw& d) {
    // The kept share is the sprite's own left: the quad's left on screen, its right mirrored.
    float kept = d.quad.w * std::clamp(d.fill, 0.0f, 1.0f);
    float left = d.flipX ? d.quad.x + d.quad.w - kept : d.quad.x;
    float right = left + kept;
    // A pixel counts when its centre lies in [left, right), so quads sharing an edge neither
    // overlap nor leave a gap. From 10.3 to 14.3 that gives columns 10 to 13.
    int x0 = static_cast<int>(std::ceil(left - 0.5f));
    int x1 = static_cast<int>(std::ceil(right - 0.5f));
    int y0 = static_cast<int>(std::ceil(d.quad.y - 0.5f));
    int y1 = static_cast<int>(std::ceil(d.quad.y + d.quad.h - 0.5f));
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

void drawScaledOver(SDL_Surface* target, const SDL_Surface* src, const ScaledDraw& d,
                    const SDL_Rect& clip, const MaskFilter* mask) {
    if (d.tint.a == 0 || src->w <= 0 || src->h <= 0 || !(d.quad.w > 0) || !(d.quad.h > 0)) return;
    SDL_Rect bounds = scaledBounds(d), whole{0, 0, target->w, target->h}, c, vis;
    if (!SDL_IntersectRect(&clip, &whole, &c) || !SDL_IntersectRect(&bounds, &c, &vis)) return;
    const bool plain = d.tint.r == 255 && d.tint.g == 255 && d.tint.b == 255 && d.tint.a == 255;
    // Source column of every visible output column, once for all rows.
    thread_local std::vector<int> columns;
    columns.resize(std::size_t(vis.w));
    const float kx = float(src->w) / d.quad.w, ky = float(src->h) / d.quad.h;
    for (int i = 0; i < vis.w; ++i) {
        // Maps the pixel's centre back through the whole quad, not just the filled part, so fill
        // crops without squeezing. A source 8 wide on a quad 4 wide reads columns 1, 3, 5 and 7,
        // or 6, 4, 2 and 0 when mirrored.
        int sx = static_cast<int>((float(vis.x + i) + 0.5f - d.quad.x) * kx);
        sx = std::clamp(sx, 0, src->w - 1);
        columns[std::size_t(i)] = d.flipX ? src->w - 1 - sx : sx;
    }
    thread_local std::vector<std::uint32_t> row;
    row.resize(std::size_t(vis.w));
    for (int ty = vis.y; ty < vis.y + vis.h; ++ty) {
        int sy = std::clamp(static_cast<int>((float(ty) + 0.5f - d.quad.y) * ky), 0, src->h - 1);
        if (d.flipY) sy = src->h - 1 - sy;
        const auto* in = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(src->pixels) + sy * src->pitch);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                     ty * target->pitch);
        SDL_LockSurface(target);
        forVisible(mask, ty, vis.x, vis.x + vis.w, [&](int a, int b) {
            for (int x = a; x < b; ++x)
                row[std::size_t(x - vis.x)] =
                    tintPremultiplied(in[columns[std::size_t(x - vis.x)]], d.tint, plain);
            // out is indexed by target column but row starts at vis.x, hence the two different
            // offsets.
            blendRow(out + a, row.data() + (a - vis.x), b - a);
        });
        SDL_UnlockSurface(target);
    }
}

} // namespace eng::sdl
