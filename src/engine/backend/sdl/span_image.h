#pragma once
// A premultiplied image with its rows split into runs, composited straight into an ARGB8888
// surface: transparent runs are skipped, runs of one colour are filled (flat sprite art is
// mostly that), long opaque runs are copied and only the rest is blended pixel by pixel. This
// runs several times faster than SDL's per-pixel-alpha blit and reads little of the image.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/soft_transform.h"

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

/// Blends `n` premultiplied ARGB pixels `src` over `dst`, as SDL_BLENDMODE_BLEND does.
void blendRow(std::uint32_t* dst, const std::uint32_t* src, int n);

/// The instruction sets the blend loops come in: drawing takes the best the processor has
/// (AVX2 chosen at run time, SSE2 on every other x86-64, plain C++ elsewhere).
enum class BlendIsa { Scalar, Sse2, Avx2 };
BlendIsa bestBlendIsa();
bool blendIsaSupported(BlendIsa isa);
/// `blendRow` through one set's loops (tests hold each to the plain one): with `solid` the
/// source is src[0] throughout; with `opacity` below 255 each source pixel is faded first.
/// Does nothing for a set the processor lacks.
void blendRowWith(BlendIsa isa, std::uint32_t* dst, const std::uint32_t* src, int n, bool solid,
                  std::uint8_t opacity = 255);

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
    /// Pixels stored for all rows (what drawing reads).
    std::size_t storedPixels() const { return pixels_.size(); }
    /// True when every pixel is opaque: drawn whole at full opacity it hides what is under it.
    bool opaque() const { return opaque_; }
    /// Memory held.
    std::size_t bytes() const { return pixels_.size() * 4 + runs_.size() * sizeof(Run); }

    /// Blends the `src` part of the image over `target` (ARGB8888) with its top-left at
    /// (`x`, `y`), touching only pixels inside `clip` that `mask` (if any) lets through, the
    /// image's alpha scaled by `opacity`/255; the result equals SDL_BLENDMODE_BLEND.
    void drawOver(SDL_Surface* target, const SDL_Rect& src, int x, int y, const SDL_Rect& clip,
                  const MaskFilter* mask = nullptr, std::uint8_t opacity = 255) const;

  private:
    enum class RunKind : std::uint8_t { Blend, Copy, Fill, FillBlend };
    struct Run {
        std::uint16_t start, length;
        RunKind kind;
        std::uint32_t value; ///< Fill, FillBlend: the colour; Blend, Copy: offset in pixels_
    };
    static void drawRun(const Run& run, const std::uint32_t* pixels, std::uint32_t* row, int offX,
                        int a, int b, std::uint8_t opacity);

    int width_ = 0, height_ = 0;
    bool opaque_ = false;
    /// Premultiplied ARGB of the Blend and Copy runs only, packed in run order: drawing reads
    /// it front to back, and it is small enough to stay in cache across frames.
    std::vector<std::uint32_t> pixels_;
    std::vector<Run> runs_;
    std::vector<std::uint32_t> rowRuns_; ///< first run of each row, plus one past the end
};

} // namespace eng::sdl
