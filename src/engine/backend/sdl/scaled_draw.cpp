#include "engine/backend/sdl/scaled_draw.h"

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

// The source pixel as it is blended: from the ready copy, or tinted and premultiplied now.
struct Sampler {
    const ScaledDraw& d;
    bool plain;
    std::uint32_t opacity; ///< 0..256, for the ready copy
    std::uint32_t operator()(std::uint32_t p) const {
        if (d.ready) return opacity == 256 ? p : faded(p, opacity);
        return plain && (p >> 24) == 255 ? p : tintPremultiplied(p, d.tint, plain);
    }
};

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
    void push(int x, std::uint32_t p) {
        if (count == 0) start = x;
        row[count++] = p;
    }
    void flush() {
        if (count > 0) blendRow(out + start, row, count);
        count = 0;
    }
};

// The turned case: each output pixel's centre turned back into the quad picks its source
// pixel. Along a row the source position moves by a constant step, so it is walked in 16.16
// fixed point over just the columns whose centres fall in the kept part, and only the runs of
// shown pixels are blended.
void drawTurned(SDL_Surface* target, const SDL_Surface* src, const ScaledDraw& d,
                const SDL_Rect& vis, const MaskFilter* mask, bool plain) {
    const SDL_FRect kept = keptPart(d);
    const float rad = static_cast<float>(d.angle) * 3.14159265f / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float kx = float(src->w) / d.quad.w, ky = float(src->h) / d.quad.h;
    thread_local std::vector<std::uint32_t> row;
    row.resize(std::size_t(vis.w));
    std::uint32_t* gathered = row.data();
    const int pitch = d.ready ? src->w : src->pitch / 4, lastX = src->w - 1, lastY = src->h - 1;
    const auto* pixels = d.ready ? d.ready : static_cast<const std::uint32_t*>(src->pixels);
    const Sampler sample{d, plain, std::uint32_t(d.tint.a) + (d.tint.a >> 7)};
    constexpr float kOne = 65536.0f;
    // Turning back is turning by -angle: u and v of column x are u0 + x * cs, v0 - x * sn.
    const int du = static_cast<int>(std::lround(cs * kx * kOne));
    const int dv = static_cast<int>(std::lround(-sn * ky * kOne));
    SDL_LockSurface(target);
    for (int ty = vis.y; ty < vis.y + vis.h; ++ty) {
        auto* out =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                             static_cast<std::ptrdiff_t>(ty) * target->pitch);
        const float dy = float(ty) + 0.5f - d.pivot.y;
        const float u0 = d.pivot.x + (0.5f - d.pivot.x) * cs + dy * sn;
        const float v0 = d.pivot.y - (0.5f - d.pivot.x) * sn + dy * cs;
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
            int fu = static_cast<int>(std::lround((ux - d.quad.x) * kx * kOne));
            int fv = static_cast<int>(std::lround((uy - d.quad.y) * ky * kOne));
            RunBlender runs{out, gathered};
            for (int x = a; x < b; ++x, fu += du, fv += dv) {
                int sx = std::clamp(fu >> 16, 0, lastX), sy = std::clamp(fv >> 16, 0, lastY);
                if (d.flipX) sx = lastX - sx;
                if (d.flipY) sy = lastY - sy;
                std::uint32_t p = pixels[sy * pitch + sx];
                if ((p >> 24) == 0) {
                    runs.flush();
                    continue;
                }
                runs.push(x, sample(p));
            }
            runs.flush();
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
    if (d.angle != 0) {
        drawTurned(target, src, d, vis, mask, plain);
        return;
    }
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
    const Sampler sample{d, plain, std::uint32_t(d.tint.a) + (d.tint.a >> 7)};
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
            // Only the stretches where the sprite shows: its transparent margins, often most
            // of its box, would be blended for no change.
            RunBlender runs{out, gathered};
            for (int x = a; x < b; ++x) {
                std::uint32_t p = in[cols[x - vis.x]];
                if ((p >> 24) == 0) {
                    runs.flush();
                    continue;
                }
                runs.push(x, sample(p));
            }
            runs.flush();
        });
    }
    SDL_UnlockSurface(target);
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
