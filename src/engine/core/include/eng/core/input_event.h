#pragma once
// Raw input as a backend delivers it, already mapped to design pixels.
#include "eng/core/math.h"

namespace eng {

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, Back, Quit };
    Type type = Type::PointerMove;
    Vec2 screen; ///< design pixels, origin bottom-left, y up
};

} // namespace eng
