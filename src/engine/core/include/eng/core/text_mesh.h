#pragma once
// Text drawn in the world (the sprite toolkit's text mesh) and interface text labels.
#include <string>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

namespace eng {

class TextMesh : public Component {
    ENG_COMPONENT(TextMesh)
  public:
    std::string text;
    float fontSize = 0.5f; ///< world units (cap height roughly)
    Color color{0, 0, 0, 1};
    int align = 1; ///< 0 left, 1 centre, 2 right
    /// The room the text has, in world units about its position (0 on an axis: no limit);
    /// text wraps and then shrinks to stay inside it.
    Vec2 box;
    int sortingLayer = 0;
    int sortingOrder = 0;
};

class UIText : public Component {
    ENG_COMPONENT(UIText)
  public:
    std::string text;
    float fontSize = 0.4f;
    Color color{0, 0, 0, 1};
    int align = 1;
    Vec2 box; ///< as TextMesh::box
    int sortingOrder = 0;
};

} // namespace eng
