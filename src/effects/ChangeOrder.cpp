#include "effects/ChangeOrder.h"

#include <exception>

#include "platform/sprite_renderer.h"

void ChangeOrder::onEnable() {
    try {
        object().get<eng::SpriteRenderer>().sortingOrder = OrderOnDown;
    } catch (const std::exception&) {
    }
}

void ChangeOrder::onDisable() {
    object().get<eng::SpriteRenderer>().sortingOrder = OrderOnUp;
}

ENG_REGISTER(ChangeOrder) {
    t.field("OrderOnDown", &ChangeOrder::OrderOnDown).field("OrderOnUp", &ChangeOrder::OrderOnUp);
}
