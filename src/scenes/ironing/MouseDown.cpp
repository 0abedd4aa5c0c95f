/*
 * Accepts a cloth's current fold step from either of two inputs: a drag held far enough the
 * arrow's way, or a swipe flag in GameManager seen while the finger counts as on the cloth. Both
 * end in acceptStep, which moves ctr2 on and starts PressScene's FoldNow; that shows the next
 * arrow and sets the direction expected next. FingerOnCloth opens with the press and closes
 * shortly after the lift.
 */
#include "scenes/ironing/MouseDown.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/ListEntry.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"
#include "interaction/DragSupport.h"
#include "scenes/ironing/FoldCloth.h"
#include "scenes/ironing/PressScene.h"

namespace {
// The finger stays "on the cloth" this long after it is lifted, so that a swipe the touch
// library reports as the finger comes off still meets it.
constexpr float kFingerGrace = 0.1f;

eng::Vec2 pointerScreen() {
    return eng::Engine::current().input().pointerPosition();
}

int frameNow() {
    return static_cast<int>(eng::Engine::current().time().frameCount);
}
} // namespace

void MouseDown::onPointerDown() {
    // A lift just before this press must not end the finger of this one.
    cancelInvoke(kResetBool);
    offset = object().position() - dragsupport::PointerWorldPoint(screenPoint.z);
    dragFrom_ = pointerScreen();
    foldedByDrag_ = nudged_ = false;
    ActionDownEvent.raise();
    GameManager::Instance().FingerOnCloth = true;
}

void MouseDown::onPointerDrag() {
    auto& gm = GameManager::Instance();
    auto* fold = object().tryGet<FoldCloth>();
    if (!gm.FingerOnCloth || !fold) return;
    eng::Vec2 d = pointerScreen() - dragFrom_;
    float along = 0, across = 0;
    bool* expected = nullptr;
    if (fold->right) {
        along = d.x, across = d.y, expected = &fold->right;
    } else if (fold->left) {
        along = -d.x, across = d.y, expected = &fold->left;
    } else if (fold->up) {
        along = d.y, across = d.x, expected = &fold->up;
    } else {
        return;
    }
    // For a right arrow a drag of (70, 20) folds, since 70 reaches 60 and exceeds 20. A drag of
    // (10, 65) only nods the arrow: it is long enough, but 10 is under half of 65. One of (50, 60)
    // does neither yet.
    if (along >= kDragFoldDistance && along > std::fabs(across)) {
        acceptStep(nullptr, *expected);
        foldedByDrag_ = true;
        dragFrom_ = pointerScreen(); // the next step needs a move of its own
    } else if (!nudged_ && d.length() >= kDragFoldDistance && along < std::fabs(across) * 0.5f) {
        nudged_ = true;
        nudgeArrow();
    }
}

void MouseDown::onPointerUp() {
    ActionUpEvent.raise();
    // The swipe reported at this lift is the drag that already folded.
    if (foldedByDrag_) spentSwipeFrame_ = frameNow();
    invoke(kResetBool, kFingerGrace);
}

void MouseDown::ResetBool() {
    GameManager::Instance().FingerOnCloth = false;
}

void MouseDown::update() {
    auto& gm = GameManager::Instance();
    // This comes before the finger check and the matching below, so a swipe seen in the frame of a
    // lift whose drag already folded cannot fold the next step too.
    if (spentSwipeFrame_ == frameNow()) gm.swipeRight = gm.swipeLeft = gm.swipeUp = false;
    if (!gm.FingerOnCloth) return;
    auto* fold = object().tryGet<FoldCloth>();
    if (!fold) return;
    if (gm.swipeRight && fold->right) {
        acceptStep(&gm.swipeRight, fold->right);
    } else if (gm.swipeLeft && fold->left) {
        acceptStep(&gm.swipeLeft, fold->left);
    } else if (gm.swipeUp && fold->up) {
        acceptStep(&gm.swipeUp, fold->up);
    }
}

void MouseDown::acceptStep(bool* swipe, bool& expected) {
    auto& gm = GameManager::Instance();
    auto& fold = object().get<FoldCloth>();
    int step = gm.ctr2;
    ListEntry(fold.arrows, step, "arrows")->setActive(false);
    object().get<eng::SpriteRenderer>().sprite = ListEntry(fold.FoldedCloth, step, "FoldedCloth");
    if (swipe) *swipe = false;
    // Direction and counter are settled before FoldNow starts, because it sets the next direction
    // on this same FoldCloth and reads ctr2 to choose between another arrow and the end of
    // folding.
    expected = false;
    gm.ctr2 += 1;
    eng::find("press").get<PressScene>().startRoutine(PressScene::Routines::FoldNow);
}

void MouseDown::nudgeArrow() {
    auto& fold = object().get<FoldCloth>();
    eng::Object& arrow = *ListEntry(fold.arrows, GameManager::Instance().ctr2, "arrows");
    eng::tweens().scaleFrom(
        arrow, eng::TweenArgs::toXY(1.35f, 1.35f).withTime(0.4f).withEase("easeOutBack"));
}

ENG_REGISTER(MouseDown) {
    // The lift's delayed call goes by name, so the method is registered under that name.
    t.method(MouseDown::kResetBool, &MouseDown::ResetBool);
}
