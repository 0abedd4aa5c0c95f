#include "interaction/Drag.h"

#include <string>

#include "core/PositionScr.h"
#include "eng/core/world.h"
#include "interaction/DragSupport.h"
#include "interaction/RuleTable.h"

using namespace dragsupport;

namespace {
RuleTable<Drag::Reactions>& reactions() {
    static RuleTable<Drag::Reactions> table;
    return table;
}
} // namespace

bool Drag::Register(int place, std::string_view name, Reactions r) {
    return reactions().add(place, name, r);
}

std::vector<std::string_view> Drag::Order() {
    return reactions().names();
}

void Drag::react(Reactions::Step Reactions::*moment) {
    for (const auto& [place, entry] : reactions().entries())
        if (Reactions::Step step = entry.step.*moment) step(*this);
}

void Drag::onPointerDown() {
    held_ = true;
    eng::Object& me = object();
    offset = PickUp(me, screenPoint.z, ActionDownEvent);
    react(&Reactions::pickedUp);
    SetOrderSwitches(me, true);
    react(&Reactions::pressed);
}

void Drag::onPointerDrag() {
    Follow(object(), screenPoint.z, offset);
    react(&Reactions::moving);
    ActionMoveEvent.raise();
    react(&Reactions::moved);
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
    react(&Reactions::released);
}

ENG_REGISTER(Drag) {
    t.field("screenPoint", &Drag::screenPoint)
        .field("offset", &Drag::offset)
        .field("Position", &Drag::Position)
        .field("maskinteractedobj", &Drag::maskinteractedobj);
}
