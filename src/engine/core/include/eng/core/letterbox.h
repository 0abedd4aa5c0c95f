#pragma once
// Fitting the design frame into an output of any shape, and mapping points both ways.
#include "eng/core/math.h"

namespace eng {

/// Where the design frame sits in an output: uniformly scaled, centred, bars on two sides.
struct Letterbox {
    float scale = 1;        ///< output pixels per design pixel
    float offsetX = 0;      ///< left edge of the frame in output pixels
    float offsetY = 0;      ///< top edge of the frame in output pixels
    Vec2 design{1280, 720}; ///< design size the box was made for
    float width() const { return design.x * scale; }
    float height() const { return design.y * scale; }
};

/// Where the scene is drawn inside the design frame: all of it, or, while a system strip (an ad
/// banner) takes a band at the bottom or top, the largest centred fit into what is left, so
/// nothing of the scene lies under the strip. Both sides are design pixels (origin bottom-left).
struct SceneView {
    float scale = 1; ///< screen pixels per scene pixel
    Vec2 offset;     ///< where the scene's origin lands on the screen
    Vec2 design{1280, 720};
    /// The view leaving `bottom` and `top` design pixels of `design` free (each at least 0).
    static SceneView reserving(Vec2 design, float bottom, float top);
    Vec2 toScreen(Vec2 scene) const { return offset + scene * scale; }
    Vec2 toScene(Vec2 screen) const { return (screen - offset) * (1 / scale); }
    /// Whether a screen point falls on the scene (not on a bar or a strip).
    bool contains(Vec2 screen) const;
    bool whole() const { return scale == 1 && offset.x == 0 && offset.y == 0; }
};

/// The largest centred fit of `design` into an output of `outW`×`outH` pixels.
Letterbox fitLetterbox(float outW, float outH, Vec2 design);

/// Output pixel (top-left origin, y down) to design pixel (bottom-left origin, y up); points
/// in the bars map outside 0..design.
Vec2 outputToDesign(const Letterbox& box, Vec2 output);

/// Design pixel (bottom-left origin, y up) to output pixel (top-left origin, y down).
Vec2 designToOutput(const Letterbox& box, Vec2 design);

} // namespace eng
