#include "scenes/ironing/MouseDown.h"

#include "core/GameManager.h"
#include "interaction/DragSupport.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "scenes/ironing/FoldCloth.h"
#include "scenes/ironing/IroningSupport.h"
#include "scenes/ironing/PressScene.h"

namespace {
// The finger stays "on the cloth" this long after it is lifted, so that a swipe the touch
// library reports as the finger comes off still meets it.
constexpr float kFingerGrace = 0.1f;
} // namespace

void MouseDown::onPointerDown() {
    offset = object().position() - dragsupport::PointerWorldPoint(screenPoint.z);
    ActionDownEvent.raise();
    GameManager::Instance().FingerOnCloth = true;
}

void MouseDown::onPointerUp() {
    ActionUpEvent.raise();
    invoke(kResetBool, kFingerGrace);
}

void MouseDown::ResetBool() {
    GameManager::Instance().FingerOnCloth = false;
}

void MouseDown::update() {
    auto& gm = GameManager::Instance();
    if (!gm.FingerOnCloth) return;
    auto* fold = object().tryGet<FoldCloth>();
    if (!fold) return;
    bool* swipe = nullptr;
    bool* expected = nullptr;
    if (gm.swipeRight && fold->right) {
        swipe = &gm.swipeRight;
        expected = &fold->right;
    } else if (gm.swipeLeft && fold->left) {
        swipe = &gm.swipeLeft;
        expected = &fold->left;
    } else if (gm.swipeUp && fold->up) {
        swipe = &gm.swipeUp;
        expected = &fold->up;
    } else {
        return;
    }
    int step = gm.ctr2;
    ironing::StepEntry(fold->arrows, step, "arrows")->setActive(false);
    object().get<eng::SpriteRenderer>().sprite =
        ironing::StepEntry(fold->FoldedCloth, step, "FoldedCloth");
    *swipe = false;
    *expected = false;
    gm.ctr2 += 1;
    eng::find("press").get<PressScene>().startRoutine(PressScene::Routines::FoldNow);
}

ENG_REGISTER(MouseDown) {
    t.method(MouseDown::kResetBool, &MouseDown::ResetBool);
}
