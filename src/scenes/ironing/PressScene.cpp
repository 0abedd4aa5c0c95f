/*
 * Drives each cloth through the ironing scene as a chain of routines. MoveClothes brings the cloth
 * in and readies the spray; once the cloth is wet, MoveSprayBack readies the iron; once it is
 * smooth, StartFold leads to FoldNow, which runs again after every accepted fold step and finally
 * makes the cloth draggable. The basket rule then raises GameManager's ctr and calls Reset for the
 * next cloth. ctr picks the cloth and ctr2 the fold step, while the static counters are shared
 * with the tools and the basket rule.
 */
#include "scenes/ironing/PressScene.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/Guard.h"
#include "core/ListEntry.h"
#include "core/PositionScr.h"
#include "core/SceneIndex.h"
#include "effects/ArrowDirection.h"
#include "effects/ChangeOrder.h"
#include "eng/core/audio_source.h"
#include "eng/core/colliders.h"
#include "eng/core/run_state.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tap_button.h"
#include "eng/core/text_mesh.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"
#include "interaction/Drag.h"
#include "interaction/Drag1.h"
#include "interaction/DragValues.h"
#include "interaction/PindleSwipeDirection4.h"
#include "scenes/home/MainScr.h"
#include "scenes/ironing/FoldCloth.h"
#include "scenes/loading/SplashScr.h"

eng::ObjRef PressScene::MyMask;
int PressScene::i_val = 0;
int PressScene::totalmask = 0;
int PressScene::sortingOrder = 0;

namespace {

void setBox(eng::Object& o, bool on) {
    o.get<eng::BoxCollider>().setEnabled(on);
}

void moveLocal(eng::Object& o, eng::Vec3 to, float time, const char* ease) {
    eng::tweens().moveTo(o, eng::TweenArgs::to(to).withTime(time).withEase(ease).local());
}

void rotateZ(eng::Object& o, float z, float time) {
    eng::tweens().rotateTo(o, eng::TweenArgs().withZ(z).withTime(time).withEase("linear"));
}

void scaleXY(eng::Object& o, float s, float time) {
    eng::tweens().scaleTo(
        o,
        eng::TweenArgs::toXY(s, s).withLoop(eng::LoopType::none).withTime(time).withEase("linear"));
}

int noOfMasks(const eng::Object& cloth) {
    return cloth.get<DragValues>().NoOfMasks;
}

// The swipe hint lies on the cloth and moves the way the arrow points: the hint turns with the
// arrow (its hand moves along the hint's x), and the hand turns back so that it stays upright.
void aimSwipeHint(eng::Object& hint, const eng::Object& cloth, const ArrowDirection& dir) {
    // For a left arrow the hint turns 180 degrees and the hand -180, so the hand stays upright
    // while its path runs left. With neither left nor up set, the hint points right.
    float turn = dir.left ? 180.0f : dir.up ? 90.0f : 0.0f;
    eng::Vec3 at = cloth.position();
    hint.setPosition({at.x, at.y, hint.position().z});
    hint.setLocalEuler({0, 0, turn});
    if (hint.childCount() == 0) return;
    eng::Object& hand = hint.child(0);
    hand.setLocalEuler({0, 0, -turn});
    eng::Vec3 s = hand.localScale();
    // The same hand serves every step, so the sign is set from the absolute value; merely negating
    // it would flip the hand back on a second left arrow in a row.
    s.x = std::fabs(s.x) * (dir.left ? -1.0f : 1.0f); // its motion lines trail behind it
    hand.setLocalScale(s);
}

// The last swipe's label belongs to the fold it was made on: it is shown, empty, as a cloth's
// folding begins and hidden when it is folded, so the quick drag that carries the cloth to the
// basket (a swipe to the right) never speaks over the next cloth or the reward.
eng::Object* swipeLabel() {
    if (auto* detector = eng::tryFind("swipeDetector"))
        if (auto* swipes = detector->tryGet<PindleSwipeDirection4>()) return swipes->InfoText.get();
    return nullptr;
}

void showSwipeLabel() {
    eng::Object* label = swipeLabel();
    // A label already showing keeps its text, so the last swipe stays readable between the steps
    // of one cloth.
    if (!label || label->activeSelf()) return;
    label->get<eng::TextMesh>().text.clear();
    label->setActive(true);
}

void clearSwipeLabel() {
    eng::Object* label = swipeLabel();
    if (!label) return;
    label->get<eng::TextMesh>().text.clear();
    label->setActive(false);
}

} // namespace

// ctr starts at 1 and the basket rule calls Reset up to 12, so entries 1 to 12 are used and entry
// 0 is not.
eng::Object& PressScene::CurrentCloth() const {
    return *ListEntry(AllClothes, GameManager::Instance().ctr, "PressScene.AllClothes");
}

void PressScene::start() {
    Guard("PressScene.start", [&] {
        auto& gm = GameManager::Instance();
        gm.flag = true;
        gm.CoinCounter = 0;
        gm.coinsCtr = 0;
        sortingOrder = 6;
        MyMask = mask;
        i_val = 0;
        gm.ctr = 1;
        gm.ctr2 = 1;
        // ctr has to be set before this line, since CurrentCloth looks the cloth up by it.
        totalmask = noOfMasks(CurrentCloth());
        startRoutine(Routines::MoveClothes);
    });
}

// Expects ctr to be raised already, as the basket rule does before calling. The iron is pointed at
// the new cloth and the stamp count starts over, while sortingOrder is left alone: it grows from 6
// by one per cloth, so later cloths lie over earlier ones in the basket.
void PressScene::Reset() {
    Guard("PressScene.Reset", [&] {
        eng::find("Iron").get<DragValues>().maskinteractedobj = eng::ObjRef(CurrentCloth());
        auto& gm = GameManager::Instance();
        gm.flag = true;
        i_val = 0;
        totalmask = noOfMasks(CurrentCloth());
        gm.ctr2 = 1;
        startRoutine(Routines::MoveClothes);
    });
}

eng::Routine PressScene::MoveClothes() {
    co_await eng::wait(0.5f);
    Guard("PressScene.MoveClothes", [&] {
        eng::Object& cloth = CurrentCloth();
        moveLocal(cloth, cloth.get<PositionScr>().targetPosition, 1, "spring");
        MainScr::moveSounds();
    });
    Guard("PressScene.MoveClothes", [&] {
        int ctr = GameManager::Instance().ctr;
        // The second and third cloths skip wetting and ironing and go straight to folding. The
        // return leaves only this lambda, and FoldNow switches their colliders on later.
        if (ctr == 2 || ctr == 3) {
            startRoutine(Routines::StartFold);
            return;
        }
        // The cloth on the board is the only one the iron's ray may find; the waiting ones
        // keep their colliders off.
        setBox(CurrentCloth(), true);
        eng::Object& shower = eng::find("shower");
        // showerDrag destroyed the previous Drag when the last cloth was wet, so each wetting
        // needs a new one.
        shower.add<Drag>();
        setBox(shower, true);
        shower.child(1).setActive(true);
    });
    co_await eng::wait(0.5f);
}

// Takes the spray home and hands over to the iron. The iron gets its Drag after 0.9 seconds of
// waits but its collider only 0.3 seconds later, so it comes into play once the spray is out of
// the way.
eng::Routine PressScene::MoveSprayBack(eng::ObjRef ob) {
    Guard("PressScene.MoveSprayBack", [&] {
        eng::find("shower").child(1).setActive(false);
        eng::find("Clothes").child(0).setActive(false);
    });
    Guard("PressScene.MoveSprayBack", [&] {
        rotateZ(*ob, 0, 0.2f);
        MainScr::effectSounds();
    });
    co_await eng::wait(0.2f);
    Guard("PressScene.MoveSprayBack", [&] {
        moveLocal(*ob, ob->get<PositionScr>().initialPosition, 1, "spring");
        MainScr::moveSounds();
    });
    co_await eng::wait(0.5f);
    Guard("PressScene.MoveSprayBack", [&] {
        auto& look = CurrentCloth().get<eng::SpriteRenderer>();
        // From here the cloth's own look shows only where the iron has stamped a patch, with the
        // wet look on child 0 still visible; ironDrag lifts the masking when enough is stamped.
        look.maskInteraction = eng::MaskInteraction::VisibleInsideMask;
        look.sortingOrder = 6;
    });
    co_await eng::wait(0.2f);
    Guard("PressScene.MoveSprayBack", [&] { eng::find("Iron").add<Drag>(); });
    co_await eng::wait(0.3f);
    Guard("PressScene.MoveSprayBack", [&] {
        // toolDown switched this on, and the Drag whose release would switch it off was destroyed
        // when the cloth became wet.
        ob->get<ChangeOrder>().setEnabled(false);
        eng::Object& iron = eng::find("Iron");
        setBox(iron, true);
        iron.child(0).setActive(true);
    });
}

eng::Routine PressScene::StartFold() {
    co_await eng::wait(1);
    Guard("PressScene.StartFold", [&] {
        eng::find("vv").get<eng::AudioSource>().play();
        eng::find("press").get<PressScene>().startRoutine(Routines::FoldNow);
    });
}

// Shows one fold step, or ends the folding when no arrow is left. With four arrows entries, steps
// 1, 2 and 3 each show an arrow, and the call with ctr2 at 4 goes on to the ending below.
eng::Routine PressScene::FoldNow() {
    auto& gm = GameManager::Instance();
    eng::ObjRef cloth;
    size_t steps = 0;
    Guard("PressScene.FoldNow", [&] {
        cloth = eng::ObjRef(CurrentCloth());
        steps = cloth->get<FoldCloth>().arrows.size();
    });
    // The cloth stays empty if the block above did not get as far as assigning it, and everything
    // below needs it.
    if (!cloth) co_return;

    if (gm.ctr2 >= 0 && static_cast<size_t>(gm.ctr2) < steps) {
        Guard("PressScene.FoldNow", [&] {
            auto& fold = cloth->get<FoldCloth>();
            eng::Object& arrow = *fold.arrows[static_cast<size_t>(gm.ctr2)];
            arrow.setActive(true);
            swipeObj->setActive(true);
            showSwipeLabel();
            auto& dir = arrow.get<ArrowDirection>();
            aimSwipeHint(*swipeObj, *cloth, dir);
            if (dir.right) {
                fold.right = true;
                fold.left = fold.up = false;
            } else if (dir.left) {
                fold.left = true;
                fold.right = fold.up = false;
            } else if (dir.up) {
                fold.up = true;
                fold.right = fold.left = false;
            }
            setBox(*cloth, true);
            cloth->child(2).setActive(true);
        });
        co_await eng::wait(0.2f);
        co_return;
    }

    Guard("PressScene.FoldNow", [&] {
        gm.ctr2 = 1;
        swipeObj->setActive(false);
        clearSwipeLabel();
        // The collider stays off while the folded cloth moves and pulses, and comes back only
        // after Drag1 is added, 1.7 seconds of waits later, so the cloth cannot be caught midway.
        setBox(*cloth, false);
        rotateZ(*cloth, cloth->get<DragValues>().Angle, 1);
        moveLocal(*cloth, cloth->get<PositionScr>().initialPosition, 1, "spring");
        MainScr::moveSounds();
    });
    co_await eng::wait(1);
    Guard("PressScene.FoldNow", [&] { scaleXY(*cloth, 1.2f, 0.5f); });
    co_await eng::wait(0.5f);
    Guard("PressScene.FoldNow", [&] {
        scaleXY(*cloth, 1, 0.5f);
        cloth->add<Drag1>();
    });
    co_await eng::wait(0.2f);
    Guard("PressScene.FoldNow", [&] {
        setBox(*cloth, true);
        cloth->child(2).setActive(true);
    });
    co_await eng::wait(0.2f);
}

// Opens the reward just as the basket rule does after the twelfth cloth, and also hides this
// object's child 0.
void PressScene::ActiveNext() {
    Guard("PressScene.ActiveNext", [&] {
        object().child(0).setActive(false);
        eng::find("CoinHandler").child(1).get<eng::TapButton>().setEnabled(false);
        rewardObj->setActive(true);
    });
}

void PressScene::next() {
    // Final is noted as the scene to come before the loading scene is opened; back() loads its
    // scene directly.
    SplashScr::SceneNo = SceneIndex::Final;
    eng::loadScene(SceneIndex::LoadingBar);
}

void PressScene::back() {
    eng::loadScene(SceneIndex::Drying);
}

ENG_REGISTER(PressScene) {
    t.field("AllClothes", &PressScene::AllClothes)
        .field("mask", &PressScene::mask)
        .field("swipeObj", &PressScene::swipeObj)
        .field("rewardObj", &PressScene::rewardObj)
        .staticField("MyMask", &PressScene::MyMask)
        .staticField("i_val", &PressScene::i_val)
        .staticField("totalmask", &PressScene::totalmask)
        .staticField("sortingOrder", &PressScene::sortingOrder)
        .method("Reset", &PressScene::Reset)
        .method("ActiveNext", &PressScene::ActiveNext)
        .method("next", &PressScene::next)
        .method("back", &PressScene::back)
        .routine(PressScene::Routines::MoveClothes, &PressScene::MoveClothes)
        .routine(PressScene::Routines::StartFold, &PressScene::StartFold)
        .routine(PressScene::Routines::FoldNow, &PressScene::FoldNow);
    // Statics outlive the scene's objects, so a new run clears them, including the reference to
    // the mask object.
    eng::addRunReset([] {
        PressScene::MyMask = {};
        PressScene::i_val = 0;
        PressScene::totalmask = 0;
        PressScene::sortingOrder = 0;
    });
}
