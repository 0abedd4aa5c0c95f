#pragma once
// Fitting the design frame into an output of any shape, and mapping points both ways.
#include "platform/math.h"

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

/// The largest centred fit of `design` into an output of `outW`×`outH` pixels.
Letterbox fitLetterbox(float outW, float outH, Vec2 design);

/// Output pixel (top-left origin, y down) to design pixel (bottom-left origin, y up); points
/// in the bars map outside 0..design.
Vec2 outputToDesign(const Letterbox& box, Vec2 output);

/// Design pixel (bottom-left origin, y up) to output pixel (top-left origin, y down).
Vec2 designToOutput(const Letterbox& box, Vec2 design);

} // namespace eng
