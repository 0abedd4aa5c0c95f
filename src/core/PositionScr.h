#pragma once
// Where a scene object rests and where it goes: routines tween it between the two.
#include "eng/core/component.h"
#include "eng/core/math.h"
#include "eng/core/type_registry.h"

class PositionScr : public eng::Component {
    ENG_COMPONENT(PositionScr)
  public:
    eng::Vec3 initialPosition; ///< local
    eng::Vec3 targetPosition;  ///< local
};
