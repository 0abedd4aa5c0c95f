/*
 * Carries an object from press to release: PickUp yields the offset, Follow applies it on each
 * drag step and PutBack returns the object. The tag then decides which sprites, order switches and
 * scene objects change on press and which change back on release, so the two handlers must be kept
 * in step. The start point lives in GameManager as a single value, which assumes one carried
 * object at a time.
 */
#include "interaction/Drag1.h"

#include <string>

#include "core/GameManager.h"
#include "core/PositionScr.h"
#include "effects/ChangeSprite.h"
#include "eng/core/audio_source.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/world.h"
#include "interaction/DragSupport.h"

using namespace dragsupport;

namespace {
// Looked up afresh on each call: with ctr2 at 3 it finds "bas3".
eng::Object& currentBasket() {
    return eng::find("bas" + std::to_string(GameManager::Instance().ctr2));
}
} // namespace

void Drag1::onPointerDown() {
    eng::Object& me = object();
    offset = PickUp(me, screenPoint.z, ActionDownEvent);
    SetOrderSwitches(me, true);
    const std::string& tag = me.tag();
    if (tag == "Piles") {
        eng::find("closedDoor").child(0).setActive(false);
        currentBasket().child(1).setActive(true);
        setPileSwitches(true);
    } else if (tag == "clothes") {
        me.get<eng::SpriteRenderer>().sprite = me.get<ChangeSprite>().MouseDownSpr;
        SetOrderSwitch(me, true);
        SetSpriteShown(*obj, true);
    } else if (tag == "ClothTag") {
        me.child(2).setActive(false);
        eng::find("basket").child(0).setActive(true);
    } else if (tag == "Objects") {
        me.get<eng::AudioSource>().play();
    }
}

void Drag1::onPointerDrag() {
    // The object moves before the event is raised, so listeners read its new position.
    Follow(object(), screenPoint.z, offset);
    ActionMoveEvent.raise();
}

void Drag1::onPointerUp() {
    eng::Object& me = object();
    PutBack(me, ActionUpEvent);
    SetOrderSwitches(me, false);
    const std::string& tag = me.tag();
    if (tag == "Piles") {
        eng::find("closedDoor").child(0).setActive(true);
        currentBasket().child(1).setActive(false);
        setPileSwitches(false);
    } else if (tag == "Objects" || tag == "ObjectsToCollect") {
        // This must follow PutBack, which restores a world point; the local position set here wins
        // and keeps the item in its place under a parent that has moved.
        me.setLocalPosition(me.get<PositionScr>().initialPosition);
    } else if (tag == "clothes") {
        me.get<eng::SpriteRenderer>().sprite = me.get<ChangeSprite>().MouseUpSpr;
        SetOrderSwitch(me, false);
        SetSpriteShown(*obj, false);
    } else if (tag == "ClothTag") {
        me.child(2).setActive(true);
        eng::find("basket").child(0).setActive(false);
    }
}

// A pile comes in two layouts: two children (the basket look, then the machine group whose
// child 1 is the clean look) or one child whose children each carry their clean look as
// child 0.
void Drag1::setPileSwitches(bool on) {
    eng::Object& me = object();
    // SetOrderSwitches reaches only the pile and its direct children, so the deeper looks are
    // switched here. A pile with any other child count, such as 0 or 3, is left as it is.
    if (me.childCount() == 2) {
        eng::Object& group = me.child(1);
        SetOrderSwitch(group, on);
        for (auto& c : group.child(1).children())
            SetOrderSwitch(*c, on);
    } else if (me.childCount() == 1) {
        for (auto& c : me.child(0).children()) {
            SetOrderSwitch(*c, on);
            SetOrderSwitch(c->child(0), on);
        }
    }
}

ENG_REGISTER(Drag1) {
    t.field("screenPoint", &Drag1::screenPoint)
        .field("offset", &Drag1::offset)
        .field("obj", &Drag1::obj);
}
