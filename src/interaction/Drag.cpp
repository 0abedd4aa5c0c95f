#include "interaction/Drag.h"

#include <string>

#include "core/PositionScr.h"
#include "interaction/DragSupport.h"
#include "platform/world.h"

using namespace dragsupport;

bool Drag::isTool(const eng::Object& o) {
    return o.name() == "shower" || o.name() == "Iron";
}

void Drag::onPointerDown() {
    held_ = true;
    eng::Object& me = object();
    offset = PickUp(me, screenPoint.z, ActionDownEvent);
    pickUpSound();
    SetOrderSwitches(me, true);
    pressByTag();
}

void Drag::onPointerDrag() {
    eng::Object& me = object();
    Follow(me, screenPoint.z, offset);
    // The iron's first reaction comes before the move listeners hear of the step.
    if (isTool(me)) toolDrag();
    ActionMoveEvent.raise();
    if (me.name() == "shower")
        showerDrag();
    else if (me.name() == "Iron")
        ironDrag();
}

void Drag::onPointerUp() {
    if (!held_) return; // let go already (cancelHold)
    release();
}

void Drag::cancelHold() {
    if (held_) release();
}

void Drag::release() {
    held_ = false;
    eng::Object& me = object();
    PutBack(me, ActionUpEvent);
    // Bottles and payment coins belong to a slot of a tray or bubble that may have slid since
    // they were picked up: they go back to the slot, not to the world point they left.
    if (me.tag() == "detergents" || me.tag() == "Coins2")
        if (auto* slot = me.tryGet<PositionScr>()) me.setLocalPosition(slot->initialPosition);
    SetOrderSwitches(me, false);
    releaseByTag();
}

ENG_REGISTER(Drag) {
    t.field("screenPoint", &Drag::screenPoint)
        .field("offset", &Drag::offset)
        .field("Position", &Drag::Position)
        .field("maskinteractedobj", &Drag::maskinteractedobj);
}
