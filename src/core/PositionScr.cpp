/*
 * Registers both positions by name with the type registry.
 */
#include "core/PositionScr.h"

ENG_REGISTER(PositionScr) {
    t.field("initialPosition", &PositionScr::initialPosition)
        .field("targetPosition", &PositionScr::targetPosition);
}
