// The wash scene's start, the characters' walks, the basket hints, the sound stopper, the back
// pop-up and the way out. The machine and the payment coins are in washScr_machine.cpp and
// washScr_coins.cpp.
#include "scenes/wash/washScr.h"

#include "core/GameManager.h"
#include "core/PositionScr.h"
#include "core/SceneIndex.h"
#include "eng/core/animator.h"
#include "eng/core/colliders.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"
#include "interaction/DragValues.h"
#include "menus/LeaveQuestion.h"
#include "scenes/home/MainScr.h"
#include "scenes/loading/SplashScr.h"
#include "scenes/shared/SceneSteps.h"
#include "scenes/wash/WashSupport.h"

using namespace scenesteps;
using namespace washsupport;

// GameManager is shared beyond this scene, so its counters and flags are reset before the first
// routine starts. ctr2 begins at 1 because the numbered piles, baskets and bottles count from 1.
void washScr::start() {
    flag1 = true;
    macbtnAnim = false;
    BasketsAnim = false;
    auto& gm = GameManager::Instance();
    gm.Done = false;
    gm.flag = false;
    gm.ctr = 0;
    gm.ctr2 = 1;
    gm.coinsCtr = 0;
    gm.count = 15;
    gm.wrongDet = false;
    gm.NoOfPiles = 1;
    startRoutine(Routines::MoveCharcters);
}

// Brings both characters in, then opens the sorting. The two walks start together and are not
// awaited themselves; the wait of 2.2 outlasts their duration of 2, so the animators are switched
// off only after the characters have arrived.
eng::Routine washScr::MoveCharcters() {
    eng::Object& mommy = eng::find("Mommy");
    eng::Object& baby = eng::find("BabyObj");
    MoveLocal(mommy, mommy.get<PositionScr>().targetPosition, 2);
    MoveLocal(baby, baby.get<PositionScr>().targetPosition, 2);
    co_await eng::wait(2.2f);

    // Objects are looked up again after a wait, here and in MoveMommyBack, so no reference is held
    // while the routine is suspended.
    eng::find("Mommy").child(1).get<eng::Animator>().setEnabled(false);
    eng::Object& baby1 = eng::find("baby1");
    baby1.child(1).get<eng::Animator>().setEnabled(false);
    eng::tweens().stop(baby1.child(0));
    // Runs alongside this routine. It needs 1 + 2.5 = 3.5 seconds, so the cloths below become
    // touchable about a second before the baby turns back to the side view.
    startRoutine(Routines::BabyExcited);
    co_await eng::wait(2.5f);

    Play("v3");
    eng::find("bas12").child(1).setActive(true);
    for (auto& cloth : objects)
        cloth->get<eng::BoxCollider>().setEnabled(true);
}

// Swaps the side view of the baby for the front view for 2.5 seconds, then swaps back. One view is
// hidden before the other is shown, so the two are not active together.
eng::Routine washScr::BabyExcited() {
    co_await eng::wait(1);
    Babyside->setActive(false);
    GameManager::Instance().Close = false;
    BabyFront->setActive(true);
    co_await eng::wait(2.5f);
    BabyFront->setActive(false);
    GameManager::Instance().Close = false;
    Babyside->setActive(true);
}

// Walks mommy out, then the baby, and then hands over to the machine. Each walk has a duration of
// 2 and is followed by a wait of the same length, so a change to one needs the same change to the
// other.
eng::Routine washScr::MoveMommyBack() {
    eng::tweens().stop(eng::find("Mommy").child(0));
    co_await eng::wait(1);

    // Turned half round before the walk starts, with a half-second pause so that the turn is seen
    // first.
    eng::find("Mommy").setEuler({0, 180, 0});
    co_await eng::wait(0.5f);

    eng::Object& mommy = eng::find("Mommy");
    MoveLocal(mommy, mommy.get<PositionScr>().initialPosition, 2);
    MainScr::moveSounds();
    mommy.child(1).get<eng::Animator>().setEnabled(true);
    co_await eng::wait(2);

    eng::find("Mommy").child(1).get<eng::Animator>().setEnabled(false);
    eng::Object& baby = eng::find("BabyObj");
    // The baby's goal comes from DragValues, while mommy returns to the initial position in her
    // PositionScr.
    MoveLocal(baby, baby.get<DragValues>().Pos, 2);
    eng::find("baby1").child(1).get<eng::Animator>().setEnabled(true);
    co_await eng::wait(2);

    eng::find("baby1").child(1).get<eng::Animator>().setEnabled(false);
    startRoutine(Routines::BabyExcited);
    // Shorter than the 3.5 seconds BabyExcited takes, so the door routine starts about half a
    // second before the side view returns.
    co_await eng::wait(3);

    Adcaller2->setActive(true);
    // Raised before the door routine starts, so the door draws over sprites with a lower sorting
    // order.
    close_D->get<eng::SpriteRenderer>().sortingOrder = 40;
    startRoutine(Routines::ActiveMacCloseDoor);
}

// Repeats the basket hint by starting a fresh run of itself after each pass. BasketsAnim gates
// only the hint and not the loop, so setting the flag later takes effect at the next five-second
// check.
eng::Routine washScr::ShowBasketsAnim() {
    co_await eng::wait(5);
    if (BasketsAnim)
        for (int n = 1; n <= 3; ++n)
            if (!DoneWashing(*this, n))
                eng::find(BasketName(n)).get<eng::Animator>().setEnabled(true);
    startRoutine(Routines::ShowBasketsAnim);
}

// Looping over pointers lets one body serve both sound lists without copying them.
void washScr::StopSound() {
    for (auto* list : {&WrongS, &RightS})
        for (auto& s : *list)
            if (s->isPlaying()) s->stop();
}

void washScr::MoveBackPopupDown() {
    LeaveQuestion::Show(*BackPopup, true);
}

void washScr::MovePopupBack() {
    LeaveQuestion::Show(*BackPopup, false);
}

// The drying scene is reached through the loading bar: its index is stored in SplashScr::SceneNo
// before the load is requested, so it is in place when the loading scene starts.
void washScr::next() {
    SplashScr::SceneNo = SceneIndex::Drying;
    eng::loadScene(SceneIndex::LoadingBar);
}

void washScr::back() {
    eng::loadScene(SceneIndex::Home);
}

// Takes a child index from 0, unlike CoinTapped, which counts from 1. This is a plain function
// that returns the other routine, so the coin is looked up at the call and not at the first
// resume. A negative index would turn into a huge one in the cast.
eng::Routine washScr::OnCoinAnimatorByIndex(int coin) {
    return OnCoinAnimator(eng::ObjRef(eng::find("CoinsBubble").child(static_cast<size_t>(coin))));
}

// Binds strings to members. The field names are separate from the C++ names, so renaming a member
// does not rename what is looked up by string.
ENG_REGISTER(washScr) {
    t.field("Babyside", &washScr::Babyside)
        .field("BabyFront", &washScr::BabyFront)
        .field("close_D", &washScr::close_D)
        .field("Open_D", &washScr::Open_D)
        .field("CoinsGenerator", &washScr::CoinsGenerator)
        .field("CountText", &washScr::CountText)
        .field("openLiqBox", &washScr::openLiqBox)
        .field("CloseLiqBox", &washScr::CloseLiqBox)
        .field("detergents", &washScr::detergents)
        .field("rewardObj", &washScr::rewardObj)
        .field("ShopObj", &washScr::ShopObj)
        .field("messedPopup", &washScr::messedPopup)
        .field("BackPopup", &washScr::BackPopup)
        .field("doneWashing", &washScr::doneWashing)
        .field("WrongS", &washScr::WrongS)
        .field("RightS", &washScr::RightS)
        .field("objects", &washScr::objects)
        .field("macbtnAnim", &washScr::macbtnAnim)
        .field("BasketsAnim", &washScr::BasketsAnim)
        .field("degAnim", &washScr::degAnim)
        .field("Adcaller1", &washScr::Adcaller1)
        .field("Adcaller2", &washScr::Adcaller2)
        .field("flag1", &washScr::flag1);
    // Using the same constants as startRoutine keeps the registered and the started names
    // identical. "OnCoinAnimator" is bound to the index form, since the coin routines start the
    // object form directly by passing the built routine under that name.
    t.routine(washScr::Routines::MoveCharcters, &washScr::MoveCharcters)
        .routine(washScr::Routines::BabyExcited, &washScr::BabyExcited)
        .routine(washScr::Routines::MoveMommyBack, &washScr::MoveMommyBack)
        .routine(washScr::Routines::ShowBasketsAnim, &washScr::ShowBasketsAnim)
        .routine(washScr::Routines::ActiveMacOpenDoor, &washScr::ActiveMacOpenDoor)
        .routine(washScr::Routines::ActiveMacCloseDoor, &washScr::ActiveMacCloseDoor)
        .routine(washScr::Routines::OpenMachineDoor, &washScr::OpenMachineDoor)
        .routine(washScr::Routines::CloseMachineDoor, &washScr::CloseMachineDoor)
        .routine(washScr::Routines::OpenLiquidBox, &washScr::OpenLiquidBox)
        .routine(washScr::Routines::CloseLiquidBox, &washScr::CloseLiquidBox)
        .routine(washScr::Routines::ZoomInCam, &washScr::ZoomInCam)
        .routine(washScr::Routines::ZoomOutCam, &washScr::ZoomOutCam)
        .routine(washScr::Routines::MacBtnEffect, &washScr::MacBtnEffect)
        .routine(washScr::Routines::StartMachine, &washScr::StartMachine)
        .routine(washScr::Routines::StopMachine, &washScr::StopMachine)
        .routine(washScr::Routines::MoveCoinBubble, &washScr::MoveCoinBubble)
        .routine(washScr::Routines::COinDrag, &washScr::COinDrag)
        .routine(washScr::Routines::OnCoinAnimator, &washScr::OnCoinAnimatorByIndex)
        .routine(washScr::Routines::CoinHolderEffect, &washScr::CoinHolderEffect);
    // Names such as "StartMachine" are registered twice: above as the routine itself, here as a
    // message bound to the wrapper that starts it. The wrapper matters because calling a coroutine
    // directly only returns a Routine, which still has to be started.
    t.method("StopSound", &washScr::StopSound)
        .method("MoveBackPopupDown", &washScr::MoveBackPopupDown)
        .method("MovePopupBack", &washScr::MovePopupBack)
        .method("next", &washScr::next)
        .method("back", &washScr::back)
        .method("AgainDoWork", &washScr::AgainDoWork)
        .method("CoinOnClick", &washScr::CoinOnClick)
        .method("ClosePanel", &washScr::ClosePanel)
        .method("CoinTapped", &washScr::CoinTapped)
        .method(washScr::Routines::OpenMachineDoor, &washScr::startOpenMachineDoor)
        .method(washScr::Routines::CloseMachineDoor, &washScr::startCloseMachineDoor)
        .method(washScr::Routines::OpenLiquidBox, &washScr::startOpenLiquidBox)
        .method(washScr::Routines::CloseLiquidBox, &washScr::startCloseLiquidBox)
        .method(washScr::Routines::StartMachine, &washScr::startStartMachine)
        .method(washScr::Routines::COinDrag, &washScr::startCOinDrag)
        .method("MakeCoinsPayable", &washScr::MakeCoinsPayable);
}
