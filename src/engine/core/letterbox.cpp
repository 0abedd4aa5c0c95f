/*
 * Fits a design frame into an output and maps points both ways, flipping y between the two.
 * SceneView does a similar fit inside the design frame, shrinking the scene to leave bands below
 * and above it.
 */
#include "eng/core/letterbox.h"

#include <algorithm>

namespace eng {

Letterbox fitLetterbox(float outW, float outH, Vec2 design) {
    Letterbox box;
    box.design = design;
    // The default scale of 1 stays, so outputToDesign still has a nonzero divisor.
    if (outW <= 0 || outH <= 0 || design.x <= 0 || design.y <= 0) return box;
    // For 1280x720 in 1920x1200 the scale is min(1.5, 1.67) = 1.5, with 60-pixel bars above and
    // below.
    box.scale = std::min(outW / design.x, outH / design.y);
    box.offsetX = (outW - design.x * box.scale) * 0.5f;
    box.offsetY = (outH - design.y * box.scale) * 0.5f;
    return box;
}

SceneView SceneView::reserving(Vec2 design, float bottom, float top) {
    SceneView v;
    v.design = design;
    bottom = std::clamp(bottom, 0.0f, design.y * 0.5f);
    top = std::clamp(top, 0.0f, design.y * 0.5f);
    if (design.x <= 0 || design.y <= 0 || (bottom == 0 && top == 0)) return v;
    // Bands of 72 and 108 in 1280x720 give scale 0.75 and offset (160, 72).
    v.scale = (design.y - bottom - top) / design.y;
    v.offset = {(design.x - design.x * v.scale) * 0.5f, bottom};
    return v;
}

bool SceneView::contains(Vec2 s) const {
    Vec2 p = toScene(s);
    return p.x >= 0 && p.y >= 0 && p.x <= design.x && p.y <= design.y;
}

Vec2 outputToDesign(const Letterbox& box, Vec2 p) {
    return {(p.x - box.offsetX) / box.scale, box.design.y - (p.y - box.offsetY) / box.scale};
}

Vec2 designToOutput(const Letterbox& box, Vec2 p) {
    return {box.offsetX + p.x * box.scale, box.offsetY + (box.design.y - p.y) * box.scale};
}

} // namespace eng
