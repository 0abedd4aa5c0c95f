/*
 * Registers three independent flags by name, so scene data can set them.
 */
#include "effects/ArrowDirection.h"

ENG_REGISTER(ArrowDirection) {
    t.field("right", &ArrowDirection::right)
        .field("left", &ArrowDirection::left)
        .field("up", &ArrowDirection::up);
}
