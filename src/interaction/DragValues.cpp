/*
 * Publishes the settings of DragValues to the type registry under their member names; it holds no
 * behaviour, which lies with the components reading the values.
 */
#include "interaction/DragValues.h"

ENG_REGISTER(DragValues) {
    t.field("Pos", &DragValues::Pos)
        .field("pos2", &DragValues::pos2)
        .field("NoOfMasks", &DragValues::NoOfMasks)
        .field("xG", &DragValues::xG)
        .field("xL", &DragValues::xL)
        .field("yG", &DragValues::yG)
        .field("yL", &DragValues::yL)
        .field("Angle", &DragValues::Angle)
        .field("obj", &DragValues::obj)
        .field("maskinteractedobj", &DragValues::maskinteractedobj);
}
