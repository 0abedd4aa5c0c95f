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

#include "engine/backend/sdl/span_image.h"
#include "platform/letterbox.h"
#include "platform/render_list.h"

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

    SDL_Renderer* renderer_;
    std::vector<std::uint8_t> coverage_;          ///< 1 where the union of masks is opaque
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
