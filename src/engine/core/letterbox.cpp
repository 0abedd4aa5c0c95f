#include "platform/letterbox.h"

#include <algorithm>

namespace eng {

Letterbox fitLetterbox(float outW, float outH, Vec2 design) {
    Letterbox box;
    box.design = design;
    if (outW <= 0 || outH <= 0 || design.x <= 0 || design.y <= 0) return box;
    box.scale = std::min(outW / design.x, outH / design.y);
    box.offsetX = (outW - design.x * box.scale) * 0.5f;
    box.offsetY = (outH - design.y * box.scale) * 0.5f;
    return box;
}

Vec2 outputToDesign(const Letterbox& box, Vec2 p) {
    return {(p.x - box.offsetX) / box.scale, box.design.y - (p.y - box.offsetY) / box.scale};
}

Vec2 designToOutput(const Letterbox& box, Vec2 p) {
    return {box.offsetX + p.x * box.scale, box.offsetY + (box.design.y - p.y) * box.scale};
}

} // namespace eng
