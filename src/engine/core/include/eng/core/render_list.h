#pragma once
// What one frame shows: a sorted list of draw items in design pixels, built by the engine from
// the scene's renderers and drawn by a backend. Keeps the backend free of scene knowledge.
#include <string>
#include <vector>

#include "eng/core/math.h"

namespace eng {

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

struct DrawItem {
    enum class Kind { Sprite, Text, Rect };
    Kind kind = Kind::Sprite;
    /// Sprite: asset path below assets/sprites without extension ("wash/shirt1"); the backend
    /// finds the .svg or .png.
    std::string sprite;
    /// Centre in design pixels, origin bottom-left, y up.
    Vec2 center;
    /// Drawn size in design pixels. For sprites with size {0,0} the backend uses the sprite's
    /// natural size (pixels at 100 per world unit) times `scale`.
    Vec2 size;
    Vec2 scale{1, 1};   ///< only with natural size: world scale times camera zoom / 100
    float rotation = 0; ///< degrees, counter-clockwise
    Color color;
    MaskInteraction mask = MaskInteraction::None;
    /// Horizontal fill from the left, 0..1 (UI images; 1 draws everything).
    float fill = 1;
    // Text
    std::string text;
    float fontSize = 32; ///< design pixels
    int align = 1;       ///< 0 left, 1 centre, 2 right (about `center`)
    /// Room for the text about `center`, in design pixels (0 on an axis: no limit); the text
    /// wraps, then shrinks no smaller than `minFontSize`, to stay inside.
    Vec2 box;
    float minFontSize = 0;
};

/// A sprite mask: its sprite's opaque pixels form the area where masked items show.
struct MaskItem {
    std::string sprite;
    Vec2 center, size, scale{1, 1};
    float rotation = 0;
};

struct RenderList {
    Vec2 designSize{1280, 720};
    Color clear{0.55f, 0.80f, 0.95f, 1};
    std::vector<DrawItem> items; ///< back to front
    std::vector<MaskItem> masks;
};

} // namespace eng
