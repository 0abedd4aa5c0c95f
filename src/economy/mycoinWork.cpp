/*
 * Keeps an item switched off until its coin lock has been tapped, with a marker in the settings
 * store deciding this on awake. A tap writes the marker, makes this lock the shared Instance,
 * slides the shop in and points the shop's button at this object, so that later calls land on the
 * tapped lock.
 */
#include "economy/mycoinWork.h"

#include "economy/ShopManager.h"
#include "eng/core/back_key_handler.h"
#include "eng/core/colliders.h"
#include "eng/core/log.h"
#include "eng/core/run_state.h"
#include "eng/core/tap_button.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/ui_image.h"
#include "eng/core/world.h"
#include "eng/services/settings_store.h"

eng::CompRef<mycoinWork> mycoinWork::Instance;

namespace {
// The lock's marker: the string stored under its name equals the name once tapped.
bool marked(const eng::Object& lock) {
    // The object's name is the key, so two locks with the same name share one marker.
    return eng::settings().getString(lock.name()) == lock.name();
}

void switchItem(eng::Object& lock, bool on) {
    // The lock sits as a child of the item it guards, so the switches go to the parent. Button and
    // colliders are each optional, and a lock without a parent changes nothing.
    eng::Object* item = lock.parent();
    if (!item) return;
    if (auto* b = item->tryGet<eng::UIButton>()) b->setEnabled(on);
    if (auto* c = item->tryGet<eng::BoxCollider2D>()) c->setEnabled(on);
    if (auto* c = item->tryGet<eng::BoxCollider>()) c->setEnabled(on);
}
} // namespace

void mycoinWork::awake() {
    if (!marked(object())) {
        _disablebtns();
    } else {
        // The item comes first, because it is reached through the lock that the next step
        // destroys.
        _enablebtns();
        eng::destroy(object());
    }
}

void mycoinWork::start() {
    Instance = this;
}

void mycoinWork::_clickCoin() {
    eng::settings().setString(name(), name());
    // The buy control acts on Instance: the lock the player tapped, not the one started last.
    Instance = this;
    eng::tweens().moveTo(eng::find("shop"), eng::TweenArgs::toXY(0, -0.4f)
                                                .withTime(1)
                                                .withDelay(0)
                                                .withEase("linear")
                                                .withLoop(eng::LoopType::none)
                                                .onComplete("BlockPanleActive", object()));
    eng::find("shopBtn").get<eng::TapButton>().targetObject = object();
    eng::BackKeyHandler::setShown(eng::find("shop"), true);
}

void mycoinWork::BlockPanleActive() {
    eng::find("Canvas").child(1).setActive(true);
}

void mycoinWork::_checkMyVal() {
    ShopManager::Instance->OnClickBuyWithCoinBtn();
    eng::log::info("_checkMyVal");
    if (marked(object())) {
        eng::log::info("destroy gameobj");
        eng::destroy(object());
        _enablebtns();
    }
}

void mycoinWork::CloseCoinPopUp() {
    // Another lock's start may have taken Instance since the tap.
    Instance = this;
    ShopManager::Instance->CloseCoinPopUp();
}

void mycoinWork::_enablebtns() {
    switchItem(object(), true);
}
void mycoinWork::_disablebtns() {
    switchItem(object(), false);
}

ENG_REGISTER(mycoinWork) {
    t.staticField("Instance", &mycoinWork::Instance)
        .method("_clickCoin", &mycoinWork::_clickCoin)
        .method("BlockPanleActive", &mycoinWork::BlockPanleActive)
        .method("_checkMyVal", &mycoinWork::_checkMyVal)
        .method("_enablebtns", &mycoinWork::_enablebtns)
        .method("_disablebtns", &mycoinWork::_disablebtns)
        .method("CloseCoinPopUp", &mycoinWork::CloseCoinPopUp);
    // The static reference outlives a run, so it is emptied on reset rather than left on a lock of
    // the run before.
    eng::addRunReset([] { mycoinWork::Instance = {}; });
}
