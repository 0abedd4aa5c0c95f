#pragma once
// All renderer components, and the draw order shared by rendering and pointer hits.
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/particle_system.h"
#include "platform/sprite_renderer.h"
#include "platform/text_mesh.h"
#include "platform/ui_image.h"

namespace eng {

/// Interface elements draw above every sprite layer.
constexpr int kUILayer = 1 << 20;

struct DrawKey {
    int layer = 0, order = 0;
};

/// The sorting key of an object's own renderer (the first one found), else 0/0.
DrawKey drawKeyOf(const Object& o);

} // namespace eng
