#pragma once
// Draws a sprite at its object's transform, sorted by layer, then order, then depth.
#include <string>

#include "eng/core/component.h"
#include "eng/core/render_list.h"
#include "eng/core/type_registry.h"

namespace eng {

class SpriteRenderer : public Component {
    ENG_COMPONENT(SpriteRenderer)
  public:
    std::string sprite; ///< "wash/shirt1"; empty draws nothing
    Color color;
    int sortingLayer = 0;
    int sortingOrder = 0;
    MaskInteraction maskInteraction = MaskInteraction::None;
    bool flipX = false, flipY = false;
    Vec2 size; ///< world units; {0,0} = the sprite's natural size
};

/// A sprite whose opaque area is where VisibleInsideMask renderers show.
class SpriteMask : public Component {
    ENG_COMPONENT(SpriteMask)
  public:
    std::string sprite;
    Vec2 size; ///< world units; {0,0} = natural size
};

} // namespace eng
