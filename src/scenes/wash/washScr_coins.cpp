// The three payment coins of each wash: the coin bubble sliding in, the coins made payable,
// their shine, the slot's wiggle while one is held, and the shop for a player short of coins.
#include "core/PositionScr.h"
#include "eng/core/animator.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"
#include "eng/services/settings_store.h"
#include "interaction/Drag.h"
#include "scenes/home/MainScr.h"
#include "scenes/shared/SceneSteps.h"
#include "scenes/wash/WashSupport.h"
#include "scenes/wash/washScr.h"

#include "economy/CoinHandler.h"

using namespace scenesteps;
using namespace washsupport;

namespace {
// A coin is payable while the stored total can pay for it.
bool canPay() {
    return eng::settings().getInt("TotalCoin") > 4;
}

eng::Object& coin(int i) {
    return eng::find("CoinsBubble").child(static_cast<size_t>(i));
}

void makePayable() {
    for (int i = 0; i < 3; ++i)
        if (!coin(i).tryGet<Drag>()) coin(i).add<Drag>();
}
} // namespace

eng::Routine washScr::MoveCoinBubble() {
    eng::Object& bubble = eng::find("CoinsBubble");
    MoveLocal(bubble, bubble.get<PositionScr>().targetPosition, 0.5f, "spring");
    MainScr::moveSounds();
    if (canPay()) {
        co_await eng::wait(0.3f);
        makePayable();
    }
    co_await eng::wait(0.5f);

    Play("v2");
    for (int i = 0; i < 3; ++i) {
        SetCollider(coin(i), true);
        startRoutine(OnCoinAnimator(eng::ObjRef(coin(i))), Routines::OnCoinAnimator);
    }
}

eng::Routine washScr::COinDrag() {
    if (canPay()) makePayable();
    co_await eng::wait(0.2f);
    // Shine loops already running would double up with the fresh ones.
    stopRoutine(Routines::OnCoinAnimator);
    for (int i = 0; i < 3; ++i) {
        SetCollider(coin(i), true);
        startRoutine(OnCoinAnimator(eng::ObjRef(coin(i))), Routines::OnCoinAnimator);
    }
}

// A fresh routine, started after this one's last wait, not a recursion; clang's check cannot
// tell a coroutine from a plain call (NOLINT does not reach compiler diagnostics).
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winfinite-recursion"
#endif
eng::Routine washScr::OnCoinAnimator(eng::ObjRef ob) {
    ob->get<eng::Animator>().setEnabled(true);
    co_await eng::wait(1);
    ob->get<eng::Animator>().setEnabled(false);
    eng::tweens().rotateTo(*ob, eng::TweenArgs().withY(0).withTime(0.3f).withEase("linear"));
    co_await eng::wait(3);
    startRoutine(OnCoinAnimator(ob), Routines::OnCoinAnimator);
}
#ifdef __clang__
#pragma clang diagnostic pop
#endif

eng::Routine washScr::CoinHolderEffect() {
    for (int i = 0; i < 2; ++i) {
        RotateZ(eng::find("coinHolder"), 12, 0.1f);
        co_await eng::wait(0.1f);
        RotateZ(eng::find("coinHolder"), -12, 0.1f);
        co_await eng::wait(0.1f);
    }
    RotateZ(eng::find("coinHolder"), 0, 0.1f);
}

void washScr::CoinOnClick() {
    if (eng::settings().getInt("TotalCoin") <= 5) ShowShop();
}

void washScr::ShowShop() {
    CoinHandler::CenterOnView(*ShopObj);
    ShopObj->setActive(true);
}

void washScr::CoinTapped(int) {
    if (!canPay()) ShowShop();
}

void washScr::MakeCoinsPayable() {
    if (canPay()) makePayable();
}

void washScr::ClosePanel() {
    ShopObj->setActive(false);
}
