/*
 * Listens for dragged items being let go and plays the mistake cue on a place of another name
 * underneath. start hooks the children that carry a Drag1 at that time; Released then tests the
 * places in child order and stops at the first hit.
 */
#include "scenes/final/WrongSlotCue.h"

#include <cmath>

#include "effects/WrongCue.h"
#include "eng/core/colliders.h"
#include "interaction/Drag1.h"

namespace {

constexpr float kGrown = 0.2f; // a place smaller than this has not grown in yet

// Over the place's collider, as the place shows on screen.
bool over(const eng::Object& item, const eng::Object& place) {
    // FinalSceneMatch switches off the collider of a filled slot, so filled places give no cue.
    auto* box = place.tryGet<eng::BoxCollider>();
    if (!box || !box->enabled()) return false;
    eng::Vec3 d = item.position() - place.position();
    // Counts the place's own scale and its parent's: size 4 at scale 0.3 under a parent of 2 is
    // 2.4 wide, so a hit reaches 1.2 to either side.
    eng::Vec3 s = place.localScale();
    if (eng::Object* p = place.parent()) {
        eng::Vec3 ps = p->localScale();
        s = {s.x * ps.x, s.y * ps.y, s.z};
    }
    return std::fabs(d.x) <= box->size.x * std::fabs(s.x) / 2 &&
           std::fabs(d.y) <= box->size.y * std::fabs(s.y) / 2;
}

} // namespace

void WrongSlotCue::start() {
    for (auto& child : object().children()) {
        auto* drag = child->tryGet<Drag1>();
        if (!drag) continue;
        eng::ObjRef item(*child);
        // Item or cue may be gone when the event fires, so the listener checks both references
        // first.
        eng::CompRef<WrongSlotCue> self(this);
        drag->ActionUpEvent.add([item, self] {
            if (item && self) self->Released(*item);
        });
    }
}

void WrongSlotCue::Released(eng::Object& item) {
    eng::Object* all = places.get();
    if (!all) return;
    for (auto& place : all->children()) {
        if (place->name() == item.name() || place->localScale().x < kGrown) continue;
        if (over(item, *place)) {
            WrongCue::Play(*place);
            return;
        }
    }
}

ENG_REGISTER(WrongSlotCue) {
    t.field("places", &WrongSlotCue::places);
}
