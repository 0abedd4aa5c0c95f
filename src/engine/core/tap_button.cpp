/*
 * Turns pointer presses and releases into messages to a target object; an empty message name or a
 * missing target sends nothing.
 */
#include "eng/core/tap_button.h"

#include "eng/core/runtime.h"

namespace eng {

void TapButton::onPointerDown() {
    if (!enabled() || ActionDown.empty()) return;
    if (Object* t = targetObject.get()) t->sendMessage(ActionDown);
}

void TapButton::onPointerUp() {
    if (!enabled()) return;
    // Released elsewhere is not a tap.
    if (!Runtime::current().pointerOver(object())) return;
    fireUp();
}

// Does not test enabled() itself; onPointerUp does so first.
void TapButton::fireUp() {
    if (ActionUp.empty()) return;
    Object* t = targetObject.get();
    if (!t) return;
    // Zero means no argument, so a receiver cannot be sent the number 0.
    if (itemNumber != 0)
        t->sendMessage(ActionUp, itemNumber);
    else
        t->sendMessage(ActionUp);
}

ENG_REGISTER(TapButton) {
    t.field("targetObject", &TapButton::targetObject)
        .field("ActionDown", &TapButton::ActionDown)
        .field("ActionUp", &TapButton::ActionUp)
        .field("itemNumber", &TapButton::itemNumber);
}

} // namespace eng
