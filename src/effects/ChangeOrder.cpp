/*
 * Writes the renderer's sorting order on each enable and disable from two registered fields, so an
 * order set elsewhere lasts only until the next switch.
 */
#include "effects/ChangeOrder.h"

#include "eng/core/guard.h"
#include "eng/core/sprite_renderer.h"

void ChangeOrder::onEnable() {
    eng::guardedQuiet([&] { object().get<eng::SpriteRenderer>().sortingOrder = OrderOnDown; },
                      describe() + " onEnable");
}

void ChangeOrder::onDisable() {
    object().get<eng::SpriteRenderer>().sortingOrder = OrderOnUp;
}

ENG_REGISTER(ChangeOrder) {
    t.field("OrderOnDown", &ChangeOrder::OrderOnDown).field("OrderOnUp", &ChangeOrder::OrderOnUp);
}
