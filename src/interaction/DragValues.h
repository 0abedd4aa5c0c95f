#pragma once
// Per-object settings that the drag components, the drop-target rules and the scene
// controllers read: basket places, iron strokes, tool bounds, a tilt angle and a linked object.
#include "eng/core/component.h"
#include "eng/core/math.h"
#include "eng/core/type_registry.h"

class DragValues : public eng::Component {
    ENG_COMPONENT(DragValues)
  public:
    eng::Vec3 Pos, pos2; ///< local places in a basket; Pos is also the baby's walk-back spot
    int NoOfMasks = 0;   ///< iron strokes that finish a cloth
    float xG = 0, xL = 0, yG = 0, yL = 0; ///< bounds of the shower's spray area and the iron
    float Angle = 0;                      ///< z tilt in degrees (held shower, pouring bottle, fold)
    eng::ObjRef obj;                      ///< what a poured detergent grows
    eng::ObjRef maskinteractedobj;        ///< the cloth under the iron
};
