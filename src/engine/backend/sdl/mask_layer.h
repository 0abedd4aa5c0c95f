#pragma once
// Sprite masks that work on every SDL renderer, the software one included (it has no custom
// blend modes): the frame's masks are drawn once as a silhouette and read back into a coverage
// bitmap; a masked item is then drawn normally and, inside its bounds, each pixel keeps either
// the drawn result or what was there before, by coverage. Coverage is binary (mask alpha > 0.5),
// which is what makes this exact. Drawing straight into a surface needs no read-back: the
// coverage's row spans limit the item as it is drawn (filter()).
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "eng/core/letterbox.h"
#include "eng/core/render_list.h"
#include "engine/backend/sdl/span_image.h"

namespace eng::sdl {

class MaskLayer {
  public:
    explicit MaskLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~MaskLayer();
    MaskLayer(const MaskLayer&) = delete;
    MaskLayer& operator=(const MaskLayer&) = delete;

    /// True when the coverage was read for these masks at this output and placement.
    bool current(const std::vector<MaskItem>& masks, const Letterbox& box, int outW,
                 int outH) const;
    /// Reads coverage from `area` of the current target, where the caller has just drawn the
    /// masks as black silhouettes on white (outside `area` nothing is covered; an empty area
    /// covers nothing); false when the renderer cannot read pixels.
    bool capture(const std::vector<MaskItem>& masks, const Letterbox& box, int outW, int outH,
                 const SDL_Rect& area);
    /// True when `masks` are the ones read last with more after them, at the same output and
    /// placement: then only the new ones need drawing (extend()).
    bool extendable(const std::vector<MaskItem>& masks, const Letterbox& box, int outW,
                    int outH) const;
    /// How many masks the coverage holds.
    size_t kept() const { return masks_.size(); }
    /// Puts the silhouette of the masks read so far back into `area` of `target` (grey on
    /// white), for the new masks to be drawn over it; false when the surface is not 32-bit.
    bool paintSilhouette(SDL_Surface* target, const SDL_Rect& area) const;
    /// After the new masks of `masks` were drawn over paintSilhouette's `area` (empty when
    /// they lie outside the target), reads that area and adds them to the coverage.
    bool extend(const std::vector<MaskItem>& masks, const SDL_Rect& area);
    /// For drawing straight into a surface: the coverage as row spans, limiting to its inside
    /// or outside; null when there is no coverage (items then show unmasked).
    const MaskFilter* filter(bool inside) const {
        return valid_ ? (inside ? &insideFilter_ : &outsideFilter_) : nullptr;
    }
    /// Runs `draw` so that within `bounds` (output pixels, inside the target) only pixels
    /// inside the coverage (or outside it, with `inside` false) change.
    void drawMasked(const SDL_Rect& bounds, bool inside, const std::function<void()>& draw);

  private:
    bool read(const SDL_Rect& r, std::vector<Uint32>& out);
    /// Takes in the silhouette read back from `a` (inside the target) and remakes its rows' spans.
    void takeSilhouette(const SDL_Rect& a);

    SDL_Renderer* renderer_;
    std::vector<std::uint8_t> coverage_; ///< 1 where the union of masks is opaque
    /// The silhouette's red channel as read (255 is untouched white): blending further masks
    /// over it gives the same pixels as drawing them all again.
    std::vector<std::uint8_t> silhouette_;
    std::vector<std::vector<CoverageSpan>> rows_; ///< the same as spans per row
    MaskFilter insideFilter_{&rows_, true}, outsideFilter_{&rows_, false};
    bool valid_ = false;
    std::vector<MaskItem> masks_;
    Letterbox box_;
    int width_ = 0, height_ = 0;
    SDL_Texture* scratch_ = nullptr; ///< composed pixels, blitted back without blending
    int scratchW_ = 0, scratchH_ = 0;
    std::vector<Uint32> before_, after_;
};

} // namespace eng::sdl
