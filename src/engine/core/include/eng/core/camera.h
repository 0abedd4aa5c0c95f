#pragma once
// Orthographic camera: the object's position is the view centre, zoom is pixels per unit.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

namespace eng {

class Camera : public Component {
    ENG_COMPONENT(Camera)
  public:
    float zoom = 100; ///< design pixels per world unit
    Color background{0.55f, 0.80f, 0.95f, 1};
    /// Design-pixel screen point (origin bottom-left) to a world point at z 0, through the
    /// scene's view (a banner's strip leaves the scene a smaller part of the screen).
    Vec3 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec3 world) const;
    /// Screen pixels per world unit as drawn: the zoom times the view's scale.
    float pixelsPerUnit() const;
    static constexpr Vec2 kDesign{1280, 720};
};

} // namespace eng
