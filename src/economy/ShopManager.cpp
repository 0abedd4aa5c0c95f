/*
 * Spends and grants coins against one persistent total in the settings store and keeps the shop
 * panels in step with it. Scene unlocks are driven by a table: a row holds a settings key, its
 * locked and bought values, a price and the ShopManager members to update, so three scenes share
 * one code path. OpenShop sets the rows up and raises a flag for an affordable scene; a click
 * needs that flag and checks the total again before charging. Grants go through AddCoinEffect,
 * which commits first and animates afterwards, so the counter label follows the store.
 */
#include "economy/ShopManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "core/GameManager.h"
#include "economy/mycoinWork.h"
#include "eng/core/audio_source.h"
#include "eng/core/back_key_handler.h"
#include "eng/core/log.h"
#include "eng/core/run_state.h"
#include "eng/core/tap_button.h"
#include "eng/core/translations.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"
#include "eng/services/settings_store.h"

eng::CompRef<ShopManager> ShopManager::Instance;

namespace {

constexpr const char* kTotal = "TotalCoin";
constexpr int kItemPrice = 5;
constexpr int kCoinLimit = 99998; // totals above it accept no more coins

// One purchasable scene of the unlock panel.
struct SceneUnlock {
    // Settings key holding the scene's state: lockValue means still locked, and setUpEntry treats
    // any other value as unlocked. For food, 4 is locked and 44 is what a purchase writes.
    const char* key;
    int lockValue;
    int boughtValue;
    int price;
    bool ShopManager::*flag;
    eng::ObjRef ShopManager::*button;
    eng::ObjRef ShopManager::*label;
    const char* lockImage;
};

const SceneUnlock kInjection{"_LockInjectionScene",
                             3,
                             33,
                             2000,
                             &ShopManager::_UnlockInjection,
                             &ShopManager::_InjectionSceneBtn,
                             &ShopManager::_InjectionSceneBtnTxt,
                             "InjectionLock"};
const SceneUnlock kFood{"_LockFoodScene",
                        4,
                        44,
                        4000,
                        &ShopManager::_UnlockFood,
                        &ShopManager::_FoodSceneBtn,
                        &ShopManager::_FoodSceneBtnTxt,
                        "FoodLock"};
const SceneUnlock kDressUp{"_LockDressUpScene",
                           5,
                           55,
                           6000,
                           &ShopManager::_UnlockDress,
                           &ShopManager::_DressUpSceneBtn,
                           &ShopManager::_DressUpSceneBtnTxt,
                           "DressUpInjectionLock"};

eng::UIText& uiText(const eng::ObjRef& o) {
    return o->get<eng::UIText>();
}
eng::UIButton& uiButton(const eng::ObjRef& o) {
    return o->get<eng::UIButton>();
}
eng::TextMesh& counter(const ShopManager& s) {
    return s._CoinText->get<eng::TextMesh>();
}

// An absent object, or one without a UIImage, is passed over, so a scene may leave a lock out.
void showLockImage(const char* name, bool shown) {
    if (eng::Object* o = eng::tryFind(name))
        if (auto* img = o->tryGet<eng::UIImage>()) img->setEnabled(shown);
}

void hideLockImage(const char* name) {
    showLockImage(name, false);
}

// "Unlocked" is a state, not a control: the button's pill goes and the label stays as plain
// dark text on the row, so nothing invites a tap that does nothing.
constexpr eng::Color kPlainLabel{0.2f, 0.45f, 0.2f, 1};

// Expects both refs to be set, with a UIText on the label and a UIButton on the button; the pill
// image alone is optional.
void showUnlocked(const eng::ObjRef& button, const eng::ObjRef& label) {
    uiText(label).text = eng::tr("Unlocked");
    uiText(label).color = kPlainLabel;
    uiButton(button).interactable = false;
    if (auto* pill = button->tryGet<eng::UIImage>()) pill->setEnabled(false);
}

// Takes no coins itself: clickEntry charges before calling it, and the single-scene Purchase
// methods use it without a charge.
void markBought(ShopManager& s, const SceneUnlock& row) {
    showUnlocked(s.*row.button, s.*row.label);
    eng::settings().setInt(row.key, row.boughtValue);
    hideLockImage(row.lockImage);
}

void setUpEntry(ShopManager& s, const SceneUnlock& row) {
    auto& store = eng::settings();
    // A closed lock only beside an entry that is still locked.
    showLockImage(row.lockImage, store.getInt(row.key) == row.lockValue);
    // A total equal to the price counts as affordable: 2000 coins are enough for the 2000 entry,
    // while 1999 leave it as it is.
    if (store.getInt(row.key) != row.lockValue) {
        showUnlocked(s.*row.button, s.*row.label);
    } else if (store.getInt(kTotal) < row.price) {
        // Too dear: the entry stays as it is.
    } else {
        uiText(s.*row.label).text = eng::tr("Unlock");
        store.setInt(row.key, row.boughtValue);
        s.*row.flag = true;
    }
}

// Rows are judged separately against the whole total, so with 5000 coins both the 2000 and the
// 4000 scene can be flagged. Buying the first leaves 3000, and a click on the second is then
// refused here.
void clickEntry(ShopManager& s, const SceneUnlock& row) {
    if (!(s.*row.flag)) return;
    auto& store = eng::settings();
    // The total may have dropped since the panel found the scene affordable; never go below 0.
    if (store.getInt(kTotal) < row.price) {
        eng::log::info("You don't have enough coins");
        return;
    }
    // Charged by the store in one step: a total is never written from a read that failed.
    const eng::Result<int> left = store.addInt(kTotal, -row.price);
    // Leaving here means nothing below has run: the row is not marked, and the counter keeps its
    // text.
    if (!left) {
        eng::log::error(std::string("ShopManager: the coin total could not be charged; ") +
                        row.key + " stays locked");
        return;
    }
    markBought(s, row);
    counter(s).text = std::to_string(*left);
    hideLockImage(row.lockImage);
}

eng::UIButton& buttonOf(const std::vector<eng::ObjRef>& list, size_t i, const char* field) {
    if (i >= list.size())
        throw eng::SceneError(std::string("ShopManager.") + field + " needs entry " +
                              std::to_string(i));
    return list[i]->get<eng::UIButton>();
}

// onDone is a method name sent to target when the one-second slide ends, so it must match a name
// registered there.
void slideShopTo(float y, const std::string& onDone, eng::Object& target) {
    eng::tweens().moveTo(eng::find("shop"), eng::TweenArgs::toXY(0, y)
                                                .withTime(1)
                                                .withDelay(0)
                                                .withEase("linear")
                                                .withLoop(eng::LoopType::none)
                                                .onComplete(onDone, target));
}

} // namespace

void ShopManager::start() {
    Instance = this;
    counter(*this).text = std::to_string(eng::settings().getInt(kTotal));
}

// The order matters: a refused amount, a total over the limit and a failed store update each end
// the routine before the label changes, so the count-up only runs for a grant already in the
// store.
eng::Routine ShopManager::AddCoinEffect(int _AddCoin) {
    if (_AddCoin < 0) {
        eng::log::error("ShopManager.AddCoinEffect: refusing a negative grant of " +
                        std::to_string(_AddCoin) + " coins");
        co_return;
    }
    auto& store = eng::settings();
    const int t = store.getInt(kTotal);
    // The limit is tested on the total before the grant, so a grant can carry it past: 99998 plus
    // 50 gives 100048, and the next grant is refused.
    if (t > kCoinLimit) {
        eng::log::info("Coin exceed Limit");
        co_return;
    }
    // Added by the store in one step and committed before the count is shown: a kill during
    // the count-up loses nothing, and a read that failed never becomes the total.
    const eng::Result<int> total = store.addInt(kTotal, _AddCoin);
    if (!total) {
        eng::log::error("ShopManager.AddCoinEffect: the coin total could not be updated; " +
                        std::to_string(_AddCoin) + " coins were not added");
        co_return;
    }
    // The starting number is worked back from the committed total, not from t. It is computed in
    // 64 bits and clamped because a negative total less a large grant could fall below INT_MIN.
    const int from = static_cast<int>(std::max<int64_t>(int64_t{*total} - _AddCoin, INT_MIN));
    // A total of 120 after a grant of 20 gives from = 100, so the label runs from 101 to 120 in 20
    // steps of 0.02 s. A grant of 0 skips the loop and goes straight to the pulse.
    for (int k = 1; k <= *total - from; ++k) {
        counter(*this).text = std::to_string(from + k);
        co_await eng::wait(0.02f);
        if (eng::Object* o = eng::tryFind("COINSOUND"))
            if (auto* a = o->tryGet<eng::AudioSource>()) a->play();
    }
    eng::tweens().scaleTo(*_CoinText,
                          eng::TweenArgs::toXY(0.8f, 0.8f).withTime(0.5f).withEase("linear"));
    co_await eng::wait(0.5f);
    // The label may be destroyed during the wait, so the ref is tested again before the shrink.
    if (eng::Object* c = _CoinText.get())
        eng::tweens().scaleTo(*c,
                              eng::TweenArgs::toXY(0.5f, 0.5f).withTime(0.5f).withEase("linear"));
}

void ShopManager::AddSimpleCoins(int CoinToAdd) {
    startRoutine(AddCoinEffect(CoinToAdd), Routines::AddCoinEffect);
}

// Adds the scene's earnings once more: 12 earned coins put another 12 on the total. The amount is
// read at the call, so coins earned later aren't included.
void ShopManager::doubleReward() {
    startRoutine(AddCoinEffect(GameManager::Instance()._TotalEarnCoin), Routines::AddCoinEffect);
}

void ShopManager::OnClickBuyWithCoinBtn() {
    auto& store = eng::settings();
    const int t = store.getInt(kTotal);
    eng::log::info("total coin on Btn Click is: " + std::to_string(t));
    if (t < kItemPrice) {
        eng::log::info("You don't have enough coins");
        return;
    }
    const eng::Result<int> left = store.addInt(kTotal, -kItemPrice);
    if (!left) {
        eng::log::error("ShopManager.OnClickBuyWithCoinBtn: the coin total could not be charged; "
                        "the item stays locked");
        return;
    }
    counter(*this).text = std::to_string(*left);
    eng::log::info("Item Unlock buy Coin");
}

void ShopManager::ShowCoinPopUp() {
    _CoinPopUp->setActive(true);
}

void ShopManager::CloseCoinPopUp() {
    eng::log::info("CloseCoinPopUp and destory obj");
    mycoinWork::Instance->_checkMyVal();
    CloseOnCross();
}

void ShopManager::CloseOnCross() {
    // The blocking panel is turned off when the slide completes, through BlockPanleDisActive; the
    // back key handler is told in this same call, without waiting for the slide.
    slideShopTo(11, "BlockPanleDisActive", object());
    eng::BackKeyHandler::setShown(eng::find("shop"), false);
}

void ShopManager::BlockPanleDisActive() {
    // Depends on child order: the panel has to stay second under Canvas.
    eng::find("Canvas").child(1).setActive(false);
}

void ShopManager::ShowShopPanel() {
    _ShopPanel->setActive(true);
    // An empty list or an unset first entry means there are no buttons to hold back; once the
    // first is set, a second is required and buttonOf throws without it.
    if (!_Buttons.empty() && _Buttons[0]) {
        buttonOf(_Buttons, 0, "_Buttons").setEnabled(false);
        buttonOf(_Buttons, 1, "_Buttons").setEnabled(false);
    }
}

void ShopManager::CloseShopPanel() {
    _ShopPanel->setActive(false);
    if (!_Buttons.empty() && _Buttons[0]) {
        buttonOf(_Buttons, 0, "_Buttons").setEnabled(true);
        buttonOf(_Buttons, 1, "_Buttons").setEnabled(true);
    }
}

void ShopManager::OpenShop() {
    _LevelUnlockShop->setActive(true);
    _SetShopPanel();
    // More item buttons than markers would index past the end; give each its own marker.
    if (_puppy_Button.size() < _Puppy.size()) _puppy_Button.resize(_Puppy.size(), 0);
    // Marker 1 means this shop switched the button off, 0 that it was already off. Buttons that
    // are on, off, on give 1, 0, 1, and closing turns the first and third back on. Empty slots
    // keep their marker.
    for (size_t i = 0; i < _Puppy.size(); ++i) {
        eng::Object* item = _Puppy[i].get();
        if (!item) continue;
        auto& tap = item->get<eng::TapButton>();
        if (tap.enabled()) {
            _puppy_Button[i] = 1;
            tap.setEnabled(false);
        } else {
            _puppy_Button[i] = 0;
        }
    }
}

void ShopManager::OnClickShopBtn(int) {
    OpenShop();
}

void ShopManager::OnClickShopCloseBtn() {
    _LevelUnlockShop->setActive(false);
    for (size_t i = 0; i < _Puppy.size() && i < _puppy_Button.size(); ++i) {
        if (_puppy_Button[i] != 1) continue;
        auto& tap = _Puppy[i]->get<eng::TapButton>();
        // Already switched on again by something else: the marker is dropped and the button left
        // alone.
        if (tap.enabled()) {
            _puppy_Button[i] = 0;
        } else {
            _puppy_Button[i] = 1;
            tap.setEnabled(true);
        }
    }
}

void ShopManager::_SetShopPanel() {
    setUpEntry(*this, kInjection);
    setUpEntry(*this, kFood);
    setUpEntry(*this, kDressUp);
}

void ShopManager::OnClickInjectionShopBtn() {
    clickEntry(*this, kInjection);
}
void ShopManager::OnClickFoodShopBtn() {
    clickEntry(*this, kFood);
}
void ShopManager::OnClickDressUpShopBtn() {
    clickEntry(*this, kDressUp);
}
void ShopManager::PurchaseInjectionScene() {
    markBought(*this, kInjection);
}
void ShopManager::PurchaseFoodScene() {
    markBought(*this, kFood);
}
void ShopManager::PurchaseDressUpScene() {
    markBought(*this, kDressUp);
}

// Writes the same bought values as the three single purchases and also closes the all-scenes
// entry, with no coins charged here.
void ShopManager::PurchaseAll() {
    for (const SceneUnlock* row : {&kInjection, &kFood, &kDressUp})
        showUnlocked(this->*row->button, this->*row->label);
    showUnlocked(_UnlockAllSceneBtn, _UnlockAllSceneBtnTxt);
    // Replaces the text showUnlocked has just set, so this line has to come after it; the colour
    // and the disabled button stay.
    uiText(_UnlockAllSceneBtnTxt).text = eng::tr("Un locked");
    for (const SceneUnlock* row : {&kInjection, &kFood, &kDressUp})
        eng::settings().setInt(row->key, row->boughtValue);
    for (const SceneUnlock* row : {&kInjection, &kFood, &kDressUp})
        hideLockImage(row->lockImage);
}

ENG_REGISTER(ShopManager) {
    t.field("_CoinText", &ShopManager::_CoinText)
        .field("_CoinPopUp", &ShopManager::_CoinPopUp)
        .field("_ShopPanel", &ShopManager::_ShopPanel)
        .field("_LevelUnlockShop", &ShopManager::_LevelUnlockShop)
        .field("_Buttons", &ShopManager::_Buttons)
        .field("_InjectionSceneBtn", &ShopManager::_InjectionSceneBtn)
        .field("_FoodSceneBtn", &ShopManager::_FoodSceneBtn)
        .field("_DressUpSceneBtn", &ShopManager::_DressUpSceneBtn)
        .field("_InjectionSceneBtnTxt", &ShopManager::_InjectionSceneBtnTxt)
        .field("_FoodSceneBtnTxt", &ShopManager::_FoodSceneBtnTxt)
        .field("_DressUpSceneBtnTxt", &ShopManager::_DressUpSceneBtnTxt)
        .field("_UnlockAllSceneBtn", &ShopManager::_UnlockAllSceneBtn)
        .field("_UnlockAllSceneBtnTxt", &ShopManager::_UnlockAllSceneBtnTxt)
        .field("_Puppy", &ShopManager::_Puppy)
        .field("_puppy_Button", &ShopManager::_puppy_Button)
        .field("_UnlockInjection", &ShopManager::_UnlockInjection)
        .field("_UnlockFood", &ShopManager::_UnlockFood)
        .field("_UnlockDress", &ShopManager::_UnlockDress)
        .staticField("Instance", &ShopManager::Instance)
        .routine(ShopManager::Routines::AddCoinEffect, &ShopManager::AddCoinEffect)
        .method("AddSimpleCoins", &ShopManager::AddSimpleCoins)
        .method("doubleReward", &ShopManager::doubleReward)
        .method("OnClickBuyWithCoinBtn", &ShopManager::OnClickBuyWithCoinBtn)
        .method("ShowCoinPopUp", &ShopManager::ShowCoinPopUp)
        .method("CloseCoinPopUp", &ShopManager::CloseCoinPopUp)
        .method("CloseOnCross", &ShopManager::CloseOnCross)
        .method("BlockPanleDisActive", &ShopManager::BlockPanleDisActive)
        .method("ShowShopPanel", &ShopManager::ShowShopPanel)
        .method("CloseShopPanel", &ShopManager::CloseShopPanel)
        .method("OpenShop", &ShopManager::OpenShop)
        .method("OnClickShopBtn", &ShopManager::OnClickShopBtn)
        .method("OnClickShopCloseBtn", &ShopManager::OnClickShopCloseBtn)
        .method("_SetShopPanel", &ShopManager::_SetShopPanel)
        .method("OnClickInjectionShopBtn", &ShopManager::OnClickInjectionShopBtn)
        .method("OnClickFoodShopBtn", &ShopManager::OnClickFoodShopBtn)
        .method("OnClickDressUpShopBtn", &ShopManager::OnClickDressUpShopBtn)
        .method("PurchaseInjectionScene", &ShopManager::PurchaseInjectionScene)
        .method("PurchaseFoodScene", &ShopManager::PurchaseFoodScene)
        .method("PurchaseDressUpScene", &ShopManager::PurchaseDressUpScene)
        .method("PurchaseAll", &ShopManager::PurchaseAll);
    // Instance is static and outlives the scene, so a run reset has to clear it explicitly.
    eng::addRunReset([] { ShopManager::Instance = {}; });
}
