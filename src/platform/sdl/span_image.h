#pragma once
// A premultiplied image with its rows split into opaque and translucent runs, composited
// straight into an ARGB8888 surface: opaque runs are plain copies, transparent runs are skipped,
// and only the rest is blended. Flat sprite art is mostly opaque or empty, so this runs several
// times faster than SDL's per-pixel-alpha blit.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/soft_transform.h"

namespace eng::sdl {

/// A covered stretch of one output row, [x0, x1).
struct CoverageSpan {
    int x0, x1;
};

/// Limits drawing to a mask's covered spans (`inside`) or to everything else.
struct MaskFilter {
    const std::vector<std::vector<CoverageSpan>>* rows = nullptr; ///< per output row, sorted
    bool inside = true;
};

/// Calls `f(a, b)` for each part of [from, to) on row `y` that `mask` lets through (all of it
/// without a mask).
template <class F> void forVisible(const MaskFilter* mask, int y, int from, int to, F&& f) {
    if (from >= to) return;
    if (!mask) {
        f(from, to);
        return;
    }
    bool inRows = y >= 0 && static_cast<std::size_t>(y) < mask->rows->size();
    static const std::vector<CoverageSpan> kNone;
    const auto& spans = inRows ? (*mask->rows)[static_cast<std::size_t>(y)] : kNone;
    if (mask->inside) {
        for (const CoverageSpan& s : spans) {
            int a = s.x0 > from ? s.x0 : from, b = s.x1 < to ? s.x1 : to;
            if (a < b) f(a, b);
        }
        return;
    }
    int cur = from;
    for (const CoverageSpan& s : spans) {
        if (s.x1 <= cur) continue;
        if (s.x0 >= to) break;
        if (s.x0 > cur) f(cur, s.x0);
        cur = s.x1;
        if (cur >= to) return;
    }
    if (cur < to) f(cur, to);
}

/// Blends `color` over `rect` of `target` (ARGB8888) as SDL_BLENDMODE_BLEND does, within
/// `clip` and `mask`. SDL's own blended fill takes a slow generic path.
void blendFill(SDL_Surface* target, const SDL_Rect& rect, SDL_Color color, const SDL_Rect& clip,
               const MaskFilter* mask = nullptr);

/// Writes `color` (straight alpha) over `rect` of `target` within `clip`, as
/// SDL_BLENDMODE_NONE does.
void copyFill(SDL_Surface* target, const SDL_Rect& rect, SDL_Color color, const SDL_Rect& clip);

class SpanImage {
  public:
    /// Takes over premultiplied pixels.
    explicit SpanImage(SoftPixels&& premultiplied);
    /// Size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    /// Memory held.
    std::size_t bytes() const { return pixels_.size() * 4 + runs_.size() * sizeof(Run); }

    /// Blends the `src` part of the image over `target` (ARGB8888) with its top-left at
    /// (`x`, `y`), touching only pixels inside `clip` that `mask` (if any) lets through; the
    /// result equals SDL_BLENDMODE_BLEND.
    void drawOver(SDL_Surface* target, const SDL_Rect& src, int x, int y, const SDL_Rect& clip,
                  const MaskFilter* mask = nullptr) const;

  private:
    struct Run {
        std::uint16_t start, length;
        bool opaque;
    };
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_; ///< premultiplied ARGB
    std::vector<Run> runs_;
    std::vector<std::uint32_t> rowRuns_; ///< first run of each row, plus one past the end
};

} // namespace eng::sdl
