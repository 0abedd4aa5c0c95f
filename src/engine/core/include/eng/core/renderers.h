#pragma once
// All renderer components, and the draw order shared by rendering and pointer hits.
#include "eng/core/animator.h"
#include "eng/core/camera.h"
#include "eng/core/particle_system.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/text_mesh.h"
#include "eng/core/ui_image.h"

namespace eng {

/// Interface elements draw above every sprite layer.
constexpr int kUILayer = 1 << 20;

struct DrawKey {
    int layer = 0, order = 0;
};

/// The sorting key of an object's own renderer (the first one found), else 0/0.
DrawKey drawKeyOf(const Object& o);

} // namespace eng
