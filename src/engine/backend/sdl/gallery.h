#pragma once
// A frame that shows each drawing feature of the backend by itself (`lathervale --gallery`).
#include "eng/core/render_list.h"

namespace eng {

/// The gallery frame at `t` seconds: sprites, tint, mirroring, text alignment, a mask with
/// items inside and outside it, fill bars, particles and a few things animated by `t`.
RenderList galleryFrame(float t);

} // namespace eng
