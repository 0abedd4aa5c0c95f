/*
 * Converts between screen and world positions by way of the scene's design area, whose centre
 * shows the camera's position.
 */
#include "eng/core/camera.h"

#include "eng/core/runtime.h"

namespace eng {

namespace {
SceneView view() {
    Runtime* e = Runtime::tryCurrent();
    return e ? e->sceneView() : SceneView{};
}
} // namespace

Vec3 Camera::screenToWorld(Vec2 screen) const {
    Vec2 s = view().toScene(screen);
    Vec3 c = object().position();
    // A zoom of zero or less counts as 1, which keeps the division defined. At zoom 2, a point 100
    // design units right of the centre lies 50 world units from the camera.
    float z = zoom > 0 ? zoom : 1;
    return {c.x + (s.x - kDesign.x / 2) / z, c.y + (s.y - kDesign.y / 2) / z, 0};
}

Vec2 Camera::worldToScreen(Vec3 w) const {
    Vec3 c = object().position();
    return view().toScreen(
        {(w.x - c.x) * zoom + kDesign.x / 2, (w.y - c.y) * zoom + kDesign.y / 2});
}

float Camera::pixelsPerUnit() const {
    return zoom * view().scale;
}

ENG_REGISTER(Camera) {
    t.field("zoom", &Camera::zoom).field("background", &Camera::background);
}

} // namespace eng
