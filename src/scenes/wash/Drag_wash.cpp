// What a drag does on press and release by the held object's tag: the wash scene's clothes,
// piles, detergent bottles and payment coins (Drag.h). The ironing tools' part is
// src/scenes/ironing/Drag_tools.cpp.
#include <string>

#include "core/GameManager.h"
#include "core/PositionScr.h"
#include "eng/core/animator.h"
#include "eng/core/audio_source.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"
#include "interaction/Drag.h"
#include "interaction/DragSupport.h"
#include "scenes/wash/washScr.h"

using namespace dragsupport;

namespace {
washScr& washController() {
    return eng::find("wash").get<washScr>();
}

void play(const std::string& soundObject) {
    eng::find(soundObject).get<eng::AudioSource>().play();
}

// The basket hint that a released cloth of this kind hides.
const char* basketOf(const std::string& tag) {
    // Tags other than these two fall through to bas3; releaseByTag asks only after IsClothTag has
    // accepted the tag.
    if (tag == "colorfullCloths") return "bas2";
    if (tag == "whiteCloths") return "bas1";
    return "bas3";
}

// Runs the one branch that matches the held object's tag; an unlisted tag does nothing. What the
// cloth, pile and Objects branches change on screen is put back by the same branch of
// releaseByTag, so change the two together.
void pressByTag(Drag& self) {
    eng::Object& me = self.object();
    const std::string& tag = me.tag();
    if (IsClothTag(tag)) {
        // Lifts the held cloth above the resting ones, which get 8 on release and 21 or more once
        // sorted into a basket.
        me.get<eng::SpriteRenderer>().sortingOrder = 1000;
        eng::find("bas12").child(1).setActive(false);
        me.setLocalScale({1.2f, 1.2f, 1});
    } else if (tag == "Piles") {
        // A pile with two children shows child 0 at rest and child 1 while carried, so the press
        // swaps them. A pile with one child keeps its look, and only the order switches of its
        // pieces go on.
        if (me.childCount() == 2) {
            me.get<eng::AudioSource>().play();
            eng::Object& inMachine = me.child(1);
            me.child(0).setActive(false);
            SetSpriteShown(inMachine, true);
            SetOrderSwitch(inMachine, true);
            inMachine.child(0).setActive(true);
            SetOrderSwitch(inMachine.child(0), true);
        } else if (me.childCount() == 1) {
            for (auto& c : me.child(0).children())
                SetOrderSwitch(*c, true);
        }
        washScr& wash = washController();
        wash.BasketsAnim = false;
        wash.stopRoutine(washScr::Routines::ShowBasketsAnim);
    } else if (tag == "detergents") {
        // With ctr2 at 2, deg2 plays v5 while deg1 and deg3 play v4. This is only a cue: a wrong
        // bottle can still be dragged, and the wash is marked as spoiled when it is dropped on the
        // box.
        bool right = me.name() == "deg" + std::to_string(GameManager::Instance().ctr2);
        play(right ? "v5" : "v4");
        eng::find("liquidBox").child(2).setActive(true);
    } else if (tag == "Coins2") {
        washScr& wash = washController();
        // The shine loop pauses for as long as a coin is held; releaseByTag starts it again.
        wash.stopRoutine(washScr::Routines::OnCoinAnimator);
        me.get<eng::Animator>().setEnabled(false);
        // A loop stopped during its shine would leave that coin shining for good: all of the
        // bubble's coins stop shining together.
        if (eng::Object* bubble = me.parent())
            for (auto& c : bubble->children())
                if (c->tag() == "Coins2")
                    if (auto* anim = c->tryGet<eng::Animator>()) anim->setEnabled(false);
        // Turns the coin back to y 0 from whatever angle it was stopped at, after its animator is
        // off and no longer drives it.
        eng::tweens().rotateTo(me, eng::TweenArgs().withY(0).withTime(0.1f).withEase("linear"));
        wash.startRoutine(washScr::Routines::CoinHolderEffect);
    } else if (tag == "wrong") {
        play("v4");
    } else if (tag == "Objects") {
        me.child(0).setActive(true);
        me.setLocalScale({1.3f, 1.3f, 1});
        me.get<eng::AudioSource>().play();
    }
}

// Reverses the press by tag. The wrong tag has no branch here, since its press only plays a sound.
void releaseByTag(Drag& self) {
    eng::Object& me = self.object();
    const std::string& tag = me.tag();
    if (IsClothTag(tag)) {
        // This order and the scale below are fixed values, not ones remembered from the press, so
        // a cloth that had others before comes back with these.
        me.get<eng::SpriteRenderer>().sortingOrder = 8;
        eng::find(basketOf(tag)).child(1).setActive(false);
        eng::find("bas12").child(1).setActive(true);
        me.setLocalScale({1, 1, 1});
    } else if (tag == "Piles") {
        if (me.childCount() == 2) {
            eng::Object& inMachine = me.child(1);
            me.child(0).setActive(true);
            SetSpriteShown(inMachine, false);
            SetOrderSwitch(inMachine, false);
            inMachine.child(0).setActive(false);
            SetOrderSwitch(inMachine.child(0), false);
        } else if (me.childCount() == 1) {
            for (auto& c : me.child(0).children())
                SetOrderSwitch(*c, false);
        }
        washScr& wash = washController();
        // The flag and the routine are switched as a pair, here and on the press, where both go
        // off.
        wash.BasketsAnim = true;
        wash.startRoutine(washScr::Routines::ShowBasketsAnim);
    } else if (tag == "detergents") {
        eng::find("liquidBox").child(2).setActive(false);
    } else if (tag == "Coins2") {
        washScr& wash = washController();
        // The routine takes the released coin as its argument, so it is created here and started
        // under its registered name, the one the next press uses to stop it.
        wash.startRoutine(wash.OnCoinAnimator(eng::ObjRef(me)), washScr::Routines::OnCoinAnimator);
        eng::Object& holder = eng::find("coinHolder");
        holder.child(2).setActive(false);
        wash.stopRoutine(washScr::Routines::CoinHolderEffect);
        // The effect can be stopped at any point, so the holder is brought back to z 0, almost at
        // once. Stopping comes first, so the effect cannot start another turn afterwards.
        eng::tweens().rotateTo(holder,
                               eng::TweenArgs().withZ(0).withTime(0.01f).withEase("linear"));
    } else if (tag == "Objects") {
        me.child(0).setActive(false);
        me.setLocalScale({1, 1, 1});
    }
}

// Initialising this constant does the registering, so both reactions are in place without an
// explicit call from elsewhere.
const bool registered =
    Drag::Register(2, "reactions by tag", {.pressed = pressByTag, .released = releaseByTag});

} // namespace
