// The washing machine of the wash scene: its doors, the detergent box, the camera zoom, the
// start button's wobble, the run with its countdown and the stop, and the spoiled wash.
#include <array>

#include "ads/AssignAdIds_CB.h"
#include "core/GameManager.h"
#include "core/PositionScr.h"
#include "economy/CoinHandler.h"
#include "eng/core/animator.h"
#include "eng/core/audio_source.h"
#include "eng/core/back_key_handler.h"
#include "eng/core/camera.h"
#include "eng/core/particle_system.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tap_button.h"
#include "eng/core/text_mesh.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"
#include "interaction/Drag.h"
#include "interaction/Drag1.h"
#include "interaction/DragSupport.h"
#include "scenes/home/MainScr.h"
#include "scenes/shared/SceneSteps.h"
#include "scenes/wash/TextEnable.h"
#include "scenes/wash/WashSupport.h"
#include "scenes/wash/washScr.h"

using namespace scenesteps;
using namespace washsupport;
using dragsupport::SetOrderSwitch;
using dragsupport::SetSpriteShown;

namespace {
// Runs one load through the machine as a chain of coroutines, most of which end by starting the
// next or by arming the control that leads on. Closing the door zooms in and arms the detergent
// box, stopping the machine zooms out, and the zoom-out either arms the closed door or brings up
// the spoiled-wash pop-up. GameManager's ctr2 picks the pile, basket and bottle in use, and
// wrongDet decides which ending the zoom-out takes. The two zooms share the saved camera values
// and the list of screen-fixed objects, so zooming in must come first.
constexpr int kZoomSteps = 40;
// How far the camera rises per zoom step: 40 steps up to a zoom of 1.4 leave the view's top
// (1.0 + 3.6 / 1.4) just inside the room's picture, with no sky-blue strip above it.
constexpr float kZoomRise = 0.025f;

// The banner calls need the ad configuration, which lives from the start scene on; a wash
// scene opened on its own has none, and nothing here depends on the banner.
void hideBanner() {
    if (auto* ads = AssignAdIds_CB::instance.get()) ads->HideBanner();
}
void showBanner() {
    if (auto* ads = AssignAdIds_CB::instance.get()) ads->ShowBanner();
}

eng::Object& pile(int n) {
    return eng::find(PileName(n));
}
// Taken by position: child 1 of CoinHandler must stay the button that the two zoom routines switch
// off and on.
eng::Object& coinButton() {
    return eng::find("CoinHandler").child(1);
}

// What stays where it is on screen while the camera zooms: the coin bar with its pop-ups, the
// pause control with its menu, and the back button with its pop-up. A scene may lack the last
// two.
constexpr std::array<const char*, 3> kScreenFixed = {"CoinHandler", "RewardedVideoCaller", "hud"};
} // namespace

// Moves the camera one step and then re-places the screen-fixed objects from their recorded
// places, not from their current ones, so rounding does not pile up on them over the steps.
// ZoomInCam has to record the camera and the objects before the first call.
void washScr::zoomStep(float dz, float dy) {
    eng::Object& camObj = eng::find("stageCamera");
    auto& cam = camObj.get<eng::Camera>();
    cam.zoom += dz;
    eng::Vec3 c = camObj.localPosition();
    camObj.setLocalPosition({c.x, c.y + dy, -10});
    // Screen place = (world - camera) * zoom, so shrinking the offset from the camera and the
    // scale by the zoom's growth keeps every point of these objects on its pixel. The design
    // frame is letterboxed into the window, so this holds for any window shape.
    const float k = savedZoom_ / cam.zoom;
    // With a saved zoom of 100 and a current one of 125, k is 0.8: an object recorded 2 units
    // right of the camera is put 1.6 units right of it, and 1.6 * 125 is again 2 * 100.
    const eng::Vec3 now = camObj.localPosition();
    for (auto& f : screenFixed_) {
        eng::Object* o = f.object.get();
        if (!o) continue;
        eng::Vec3 p = now + (f.position - savedCameraPos_) * k;
        o->setPosition({p.x, p.y, f.position.z});
        o->setLocalScale({f.scale.x * k, f.scale.y * k, f.scale.z});
    }
}

// Arms the open door after a second; CloseMachineDoor disarms it again as soon as it runs.
eng::Routine washScr::ActiveMacOpenDoor() {
    co_await eng::wait(1);
    SetTap(*Open_D, true);
    SetCollider(*Open_D, true);
}

// Arms the closed door after a second. It is started when a good wash has zoomed out, and by
// AgainDoWork once the spoiled-wash pop-up is dismissed.
eng::Routine washScr::ActiveMacCloseDoor() {
    co_await eng::wait(1);
    SetTap(*close_D, true);
    SetCollider(*close_D, true);
}

// Swaps the door sprites and then takes one of two ways: with flag1 set the unwashed piles are
// offered for loading, otherwise the pile just washed is made ready to be taken out.
eng::Routine washScr::OpenMachineDoor() {
    eng::Object& closed = *close_D;
    // Disarmed before the first wait, so a second tap during the half second finds the door
    // already off.
    SetTap(closed, false);
    SetCollider(closed, false);
    closed.child(0).setActive(false);
    closed.get<eng::AudioSource>().play();
    SetSpriteShown(closed, false);
    SetSpriteShown(*Open_D, true);

    if (flag1) {
        // The flag counts for one opening only. Left set, the opening after the next wash would
        // offer the baskets again instead of the washed pile.
        flag1 = false;
        SetCollider(eng::find("macColl"), true);
        co_await eng::wait(0.5f);
        for (int n = 1; n <= 3; ++n) {
            // A pile that is already washed gets neither its collider nor the basket animation, so
            // it cannot be offered twice.
            if (DoneWashing(*this, n)) continue;
            SetCollider(pile(n), true);
            eng::find(BasketName(n)).get<eng::Animator>().setEnabled(true);
        }
        BasketsAnim = true;
        startRoutine(Routines::ShowBasketsAnim);
    } else {
        // ctr2 is the number of the load in the machine, from 1 to 3 like the loops here; the same
        // number names its pile, its basket and its right detergent bottle.
        int n = GameManager::Instance().ctr2;
        SetCollider(eng::find(BasketName(n)).child(0), true);
        eng::Object& washed = pile(n);
        // The component may still be there from an earlier opening, and a second one must not be
        // added to the same pile.
        if (!washed.tryGet<Drag1>()) washed.add<Drag1>();
        co_await eng::wait(0.5f);
        SetCollider(pile(n), true);
    }
}

// Hides the banner for the zoomed-in part of the wash; StartMachine brings it back.
eng::Routine washScr::CloseMachineDoor() {
    hideBanner();
    eng::Object& open = *Open_D;
    SetTap(open, false);
    SetCollider(open, false);
    open.child(0).setActive(false);
    open.get<eng::AudioSource>().play();
    SetSpriteShown(open, false);
    SetSpriteShown(*close_D, true);
    co_await eng::wait(0.5f);
    // Read after the wait, so a Done set during that half second still counts. With Done set the
    // door just closes and no new wash begins.
    if (!GameManager::Instance().Done) startRoutine(Routines::ZoomInCam);
}

// Prepares the close-up in a fixed order: shop and coin button off, camera in, machine under
// Canvas, baskets moved, detergent box armed. ZoomOutCam undoes the camera, machine and basket
// steps in reverse.
eng::Routine washScr::ZoomInCam() {
    CoinHandler::HideShopPages();
    SetTap(coinButton(), false);

    // The zoom out walks the same steps back and then restores these exactly.
    if (!zoomed_) {
        eng::Object& camObj = eng::find("stageCamera");
        savedCameraPos_ = camObj.localPosition();
        savedZoom_ = camObj.get<eng::Camera>().zoom;
        screenFixed_.clear();
        for (const char* name : kScreenFixed)
            if (eng::Object* o = eng::tryFind(name))
                screenFixed_.push_back({eng::ObjRef(*o), o->position(), o->localScale()});
        // Guards the recorded values: a second zoom-in before a zoom-out would otherwise store the
        // enlarged view as the one to return to.
        zoomed_ = true;
    }
    for (int i = 0; i < kZoomSteps; ++i) {
        zoomStep(1, kZoomRise);
        co_await eng::wait(0.02f);
    }
    MainScr::moveSounds();
    co_await eng::wait(0.2f);

    // Done after the last zoom step, and ZoomOutCam moves the machine back under bg before its
    // first step, so the machine hangs under bg during both camera moves.
    eng::find("machine").setParent(&eng::find("Canvas"), true);
    co_await eng::wait(0.1f);
    co_await eng::wait(0.3f);

    eng::Object& baskets = eng::find("baskets");
    MoveLocal(baskets, baskets.get<PositionScr>().targetPosition, 1, "spring");
    MainScr::effectSounds();
    co_await eng::wait(1);

    eng::Object& box = eng::find("liquidBox");
    // The box is armed last, after the second that the baskets need for their move.
    SetTap(box, true);
    box.child(2).setActive(true);
}

// Brings the room view back and then settles the result: a good wash arms the door and ends here,
// a spoiled one shows the pop-up and returns the pile to its basket.
eng::Routine washScr::ZoomOutCam() {
    eng::Object& baskets = eng::find("baskets");
    MoveLocal(baskets, baskets.get<PositionScr>().initialPosition, 1, "spring");
    MainScr::effectSounds();
    co_await eng::wait(1);
    co_await eng::wait(0.3f);

    eng::Object& machine = eng::find("machine");
    machine.setParent(&eng::find("bg"), true);
    // StopMachine left the machine at a depth of -67.5 and a scale of 0.75, which suit its place
    // under Canvas. Under bg it needs depth 0 and full scale, while x and y are kept.
    eng::Vec3 p = machine.localPosition();
    machine.setLocalPosition({p.x, p.y, 0});
    machine.setLocalScale({1, 1, 1});
    co_await eng::wait(0.1f);

    for (int i = 0; i < kZoomSteps; ++i) {
        zoomStep(-1, -kZoomRise);
        co_await eng::wait(0.02f);
    }
    if (zoomed_) {
        eng::Object& camObj = eng::find("stageCamera");
        // Forty float additions and subtractions of 0.025 need not cancel exactly, and each step
        // also forces the camera's z to -10, so the recorded values are written back.
        camObj.setLocalPosition(savedCameraPos_);
        camObj.get<eng::Camera>().zoom = savedZoom_;
        for (auto& f : screenFixed_)
            if (eng::Object* o = f.object.get()) {
                o->setPosition(f.position);
                o->setLocalScale(f.scale);
            }
        screenFixed_.clear();
        // Lets the next ZoomInCam record the view and the objects afresh.
        zoomed_ = false;
    }
    MainScr::moveSounds();
    co_await eng::wait(1);

    SetTap(coinButton(), true);
    auto& gm = GameManager::Instance();
    // In the spoiled case the door is not armed here; that waits for AgainDoWork.
    if (!gm.wrongDet) {
        startRoutine(Routines::ActiveMacCloseDoor);
        co_return;
    }

    eng::Object& popup = *messedPopup;
    MoveLocal(popup, popup.get<PositionScr>().targetPosition, 0.5f, "spring");
    eng::BackKeyHandler::setShown(popup, true);
    co_await eng::wait(0.5f);
    messedPopup->get<eng::AudioSource>().play();
    int n = GameManager::Instance().ctr2;
    eng::Object& spoiled = pile(n);
    spoiled.setParent(&eng::find(BasketName(n)), true);
    co_await eng::wait(0.1f);

    eng::Object& back = pile(n);
    // The pile is now a child of its basket, so zero puts it at the basket's own origin.
    back.setLocalPosition({0, 0, 0});
    if (!back.tryGet<Drag>()) back.add<Drag>();
    // Piles come in two shapes: two children, the second being a group with its own two parts, or
    // one child whose children each carry a part to switch. Both branches take back what
    // StartMachine switched on, and the first also shows the unwashed child again.
    if (back.childCount() == 2) {
        eng::Object& group = back.child(1);
        back.child(0).setActive(true);
        SetSpriteShown(group, false);
        SetOrderSwitch(group, false);
        group.child(0).setActive(false);
        SetOrderSwitch(group.child(0), false);
        group.child(1).setActive(false);
    } else if (back.childCount() == 1) {
        for (auto& c : back.child(0).children())
            c->child(0).setActive(false);
    }
    // The sorted clothes went into the machine with the pile; back in the basket unwashed, they
    // are seen there again (and can be seen going in once more).
    for (auto& cloth : eng::find("coll" + std::to_string(n)).children())
        cloth->setActive(true);
    // Cleared as the very last step, because this is what lets AgainDoWork through.
    GameManager::Instance().wrongDet = false;
}

void washScr::AgainDoWork() {
    // Until the spoiled pile is back in its basket a tap (or the back key) is too early.
    if (GameManager::Instance().wrongDet) return;
    MoveLocal(*messedPopup, messedPopup->get<PositionScr>().initialPosition, 0.5f, "spring");
    eng::BackKeyHandler::setShown(*messedPopup, false);
    // Makes the next door opening offer the piles for loading again, since nothing was washed.
    flag1 = true;
    startRoutine(Routines::ActiveMacCloseDoor);
}

// Opens the box, slides in the tray and frees the bottles, then lets the right bottle animate for
// a second as a hint.
eng::Routine washScr::OpenLiquidBox() {
    MainScr::ClickSounds();
    eng::Object& box = eng::find("liquidBox");
    auto& tap = box.get<eng::TapButton>();
    tap.setEnabled(false);
    // One button serves both directions: each routine switches the tap off and hands it the
    // opposite action, which applies once the tap is enabled again.
    tap.ActionUp = Routines::CloseLiquidBox;
    box.child(2).setActive(false);
    box.get<eng::SpriteRenderer>().sprite = openLiqBox;
    SetSpriteShown(box.child(1), true);
    for (int n = 1; n <= 3; ++n) {
        eng::Object& bottle = Detergent(*this, n);
        if (!bottle.tryGet<Drag>()) bottle.add<Drag>();
        SetCollider(bottle, true);
    }
    co_await eng::wait(0.5f);

    eng::Object& tray = eng::find("tray1");
    MoveLocal(tray, tray.get<PositionScr>().targetPosition, 1, "spring");
    MainScr::moveSounds();
    // Slightly longer than the one-second tray move, so the bottles get their colliders only when
    // the tray has arrived.
    co_await eng::wait(1.2f);

    for (int n = 1; n <= 3; ++n)
        SetCollider(eng::find(BottleName(n)), true);
    std::string right = BottleName(GameManager::Instance().ctr2);
    if (auto* anim = eng::find(right).tryGet<eng::Animator>()) anim->setEnabled(true);
    SetCollider(eng::find("liqBoxColl"), true);
    co_await eng::wait(1);

    eng::Object& hinted = eng::find(right);
    if (auto* anim = hinted.tryGet<eng::Animator>()) anim->setEnabled(false);
    // The animator can be cut off in mid-pose, so scale and angle are put back by hand.
    hinted.setLocalScale({1, 1, 1});
    RotateZ(hinted, 0, 0.01f);
}

// Closes the box, sends the tray away and locks the bottles before the coin step starts.
eng::Routine washScr::CloseLiquidBox() {
    MainScr::ClickSounds();
    eng::Object& box = eng::find("liquidBox");
    auto& tap = box.get<eng::TapButton>();
    tap.setEnabled(false);
    tap.ActionUp = Routines::OpenLiquidBox;
    box.child(2).setActive(false);
    box.get<eng::SpriteRenderer>().sprite = CloseLiqBox;
    SetSpriteShown(box.child(1), false);
    box.child(0).setLocalScale({0, 0, 1});
    co_await eng::wait(1);

    eng::Object& tray = eng::find("tray1");
    MoveLocal(tray, tray.get<PositionScr>().initialPosition, 1, "spring");
    MainScr::moveSounds();
    co_await eng::wait(1);

    for (int n = 1; n <= 3; ++n)
        SetCollider(eng::find(BottleName(n)), false);
    SetCollider(eng::find("coinHolder"), true);
    startRoutine(Routines::MoveCoinBubble);
}

// Repeats by starting itself anew. While macbtnAnim is off it only looks again every four seconds;
// otherwise it rocks the button twice, about 0.4 s in all, and rests for four.
eng::Routine washScr::MacBtnEffect() {
    if (!macbtnAnim) {
        co_await eng::wait(4);
        startRoutine(Routines::MacBtnEffect);
        co_return;
    }
    for (int i = 0; i < 2; ++i) {
        eng::Object& btn = eng::find("macBtn");
        RotateZ(btn, 35, 0.1f);
        eng::tweens().scaleTo(btn,
                              eng::TweenArgs::toXY(1.1f, 1.1f).withTime(0.1f).withEase("linear"));
        co_await eng::wait(0.1f);
        RotateZ(eng::find("macBtn"), -35, 0.1f);
        co_await eng::wait(0.1f);
    }
    eng::Object& btn = eng::find("macBtn");
    eng::tweens().scaleTo(btn, eng::TweenArgs::toXY(1, 1).withTime(0.1f).withEase("linear"));
    RotateZ(btn, 0, 0.1f);
    co_await eng::wait(4);
    startRoutine(Routines::MacBtnEffect);
}

eng::Routine washScr::StartMachine() {
    showBanner();
    eng::Object& btn = eng::find("macBtn");
    SetTap(btn, false);
    macbtnAnim = false;
    // Stopping the routine can leave the button tilted by up to 35 degrees and enlarged to 1.1, so
    // the two short tweens below bring it back to rest.
    stopRoutine(Routines::MacBtnEffect);
    eng::tweens().scaleTo(btn, eng::TweenArgs::toXY(1, 1).withTime(0.01f).withEase("linear"));
    RotateZ(btn, 0, 0.01f);

    eng::find("BubPar").get<eng::ParticleSystem>().play();
    CoinsGenerator->setActive(true);
    eng::Object& machine = eng::find("machine");
    eng::Object& label = *CountText;
    label.setParent(&machine, true);
    label.setActive(true);
    label.get<TextEnable>().setEnabled(true);
    label.get<eng::AudioSource>().play();
    machine.get<eng::Animator>().setEnabled(true);
    machine.get<eng::AudioSource>().play();

    // Turns the drum in a loop without an end of its own; StopMachine has to stop the tween.
    eng::tweens().rotateBy(eng::find("macColl").child(0), eng::TweenArgs::to({0, 0, -45})
                                                              .withSpeed(200)
                                                              .withLoop(eng::LoopType::loop)
                                                              .withEase("linear"));
    co_await eng::wait(1.5f);

    eng::Object& load = pile(GameManager::Instance().ctr2);
    // The same two pile shapes as in ZoomOutCam, which reverses these switches if the wash was
    // spoiled.
    if (load.childCount() == 2) {
        load.child(1).child(0).setActive(false);
        load.child(1).child(1).setActive(true);
    } else if (load.childCount() == 1) {
        for (auto& c : load.child(0).children())
            c->child(0).setActive(true);
    }
}

// Switches off what StartMachine set going, puts the machine back in a known pose and zooms out,
// whether or not the wash was spoiled.
eng::Routine washScr::StopMachine() {
    eng::Object& machine = eng::find("machine");
    machine.get<eng::Animator>().setEnabled(false);
    machine.get<eng::AudioSource>().stop();
    eng::Object& drum = eng::find("macColl").child(0);
    eng::tweens().stop(drum);
    RotateZ(drum, 0, 0.1f);
    eng::find("BubPar").get<eng::ParticleSystem>().stop();
    CoinsGenerator->setActive(false);
    CountText->get<TextEnable>().setEnabled(false);
    CountText->get<eng::AudioSource>().stop();
    Play("alarm");

    // The animator may have left the machine anywhere in its shaking, so place, scale and angle
    // are set outright.
    machine.setLocalPosition({0.4275f, -0.015f, -67.5f});
    machine.setLocalScale({0.75f, 0.75f, 0.75f});
    eng::tweens().rotateTo(machine,
                           eng::TweenArgs::to({0, 0, 0}).withTime(0.01f).withEase("linear"));
    co_await eng::wait(1);

    // The label is refilled with the starting count before it is hidden, so the next run does not
    // open with the old remainder.
    CountText->get<eng::TextMesh>().text = std::to_string(GameManager::Instance().count);
    CountText->setActive(false);
    startRoutine(Routines::ZoomOutCam);
}
