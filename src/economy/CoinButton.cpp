/*
 * Applies a coin lock to its parent item on awake: the item is either released and the lock
 * destroyed, or the item's controls are switched off. A stored preference keyed by the lock's name
 * decides which. The click handlers slide the shop in and out and pass the purchase on to
 * ShopManager; they are registered by name for callers outside the class.
 */
#include "economy/CoinButton.h"

#include "economy/ShopManager.h"
#include "eng/core/colliders.h"
#include "eng/core/log.h"
#include "eng/core/tap_button.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/ui_image.h"
#include "eng/core/world.h"
#include "eng/services/settings_store.h"

namespace {
void slideShopTo(float y) {
    eng::tweens().moveTo(
        eng::find("shop"),
        eng::TweenArgs::toXY(0, y).withTime(1).withDelay(0).withEase("linear").withLoop(
            eng::LoopType::none));
}
} // namespace

void CoinButton::awake() {
    eng::log::info("Coin lock: " + name());
    eng::log::info("Coin lock item: " +
                   (object().parent() ? object().parent()->name() : std::string("(none)")));
    CheckLevelBtn();
}

void CoinButton::CheckLevelBtn() {
    eng::Object* item = object().parent();
    if (!item) throw eng::SceneError("coin lock '" + object().path() + "' has no item above it");
    const std::string lock = name();
    // The rename must come before the MyPref key is built, which uses the new name: lock L1 on
    // item Road gives L1Road and the key MyPrefL1Road.
    item->setName(lock + item->name());
    if (eng::settings().getInt("MyCoinPref" + lock) == 1) {
        eng::log::info("COin Btn CHeck ANd Destory");
        if (auto* b = item->tryGet<eng::UIButton>()) {
            b->setEnabled(true);
            eng::settings().setInt("MyPref" + item->name(), 1);
        }
        eng::destroy(object());
        return;
    }
    // An item may lack some of these components; each is disabled only where present.
    if (auto* c = item->tryGet<eng::BoxCollider>()) c->setEnabled(false);
    if (auto* t = item->tryGet<eng::TapButton>()) t->setEnabled(false);
    if (auto* b = item->tryGet<eng::UIButton>()) b->setEnabled(false);
}

void CoinButton::CoinClicked() {
    // The lock's name serves as both key and value.
    eng::settings().setString(name(), name());
    slideShopTo(-0.4f);
}

void CoinButton::CoinPurchased() {
    eng::log::info("Buy CLicked");
    ShopManager::Instance->OnClickBuyWithCoinBtn();
}

void CoinButton::ClosePopup() {
    slideShopTo(11);
}

// The rewarded video of a lock has no effect in the game.
void CoinButton::WatchVedioHandle() {}

ENG_REGISTER(CoinButton) {
    t.method("CheckLevelBtn", &CoinButton::CheckLevelBtn)
        .method("CoinClicked", &CoinButton::CoinClicked)
        .method("CoinPurchased", &CoinButton::CoinPurchased)
        .method("ClosePopup", &CoinButton::ClosePopup)
        .method("WatchVedioHandle", &CoinButton::WatchVedioHandle);
}
