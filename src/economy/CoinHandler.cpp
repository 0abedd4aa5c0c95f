/*
 * Spawns coins that fly to the coin bar, drops a rain of coins into shuffled slots, and counts the
 * earned total up in a popup. The sequences are routines that pause between steps, so spawned
 * coins are held through ObjRef and looked up again after a wait. GenerateCoin and CoinsAdd set
 * CoinNum1 before they start InstantiateCoin, which adds to GameManager's _TotalEarnCoin and
 * passes the amount to ShopManager; EarnCoinPopUp later shows that total. start must have run
 * before others use Instance.
 */
#include "economy/CoinHandler.h"

#include "eng/core/camera.h"
#include "eng/services/engine.h"

#include <string>
#include <utility>

#include "core/GameManager.h"
#include "economy/RewardScr.h"
#include "economy/ShopManager.h"
#include "eng/core/audio_source.h"
#include "eng/core/log.h"
#include "eng/core/random.h"
#include "eng/core/run_state.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"

eng::CompRef<CoinHandler> CoinHandler::Instance;
int CoinHandler::CoinNum1 = 0;

namespace {
// Sounds are optional: a missing object or audio source is passed over without an error.
void playIfPresent(const std::string& name) {
    if (eng::Object* o = eng::tryFind(name))
        if (auto* a = o->tryGet<eng::AudioSource>()) a->play();
}
} // namespace

void CoinHandler::start() {
    GameManager::Instance()._TotalEarnCoin = 0;
    Instance = this;
}

// _CoinPos is read only before the first wait. The waits add up to about 3 seconds: 1 until the
// shop is credited, 0.5 until the fade, 1 for the fade and 0.5 before the coin is destroyed.
eng::Routine CoinHandler::InstantiateCoin(eng::Object& _CoinPos) {
    // Counts coins, not their worth: a CoinsAdd of 5 still adds 1 here.
    GameManager::Instance()._TotalEarnCoin += 1;
    playIfPresent("DropCoinSnd");

    eng::Object& copy = eng::instantiate(*_CoinPrefeb, object().parent());
    copy.setPosition(_CoinPos.position());
    copy.get<eng::SpriteRenderer>(); // the fade below needs it; fail before the flight starts
    eng::tweens().jump(copy, _CoinBar->position(), 1, 1, 1.5f, false);
    eng::ObjRef coin(copy);

    co_await eng::wait(1);
    if (eng::Object* c = coin.get()) {
        eng::tweens().scaleTo(*c,
                              eng::TweenArgs::toXY(1.5f, 1.5f).withTime(0.7f).withEase("linear"));
        eng::tweens().rotateTo(
            *c, eng::TweenArgs().withZ(90).withTime(0.7f).withEase("linear").withLoop(
                    eng::LoopType::pingPong));
    }
    // The coin counts even when its sprite was removed on the way: the total is what matters.
    ShopManager& shop = *ShopManager::Instance;
    shop.startRoutine(shop.AddCoinEffect(CoinNum1), ShopManager::Routines::AddCoinEffect);

    co_await eng::wait(0.5f);
    // Ten steps of 0.1 take an opaque coin to an alpha of about 0 in one second.
    for (int i = 0; i < 10; ++i) {
        if (eng::Object* c = coin.get()) {
            auto& sr = c->get<eng::SpriteRenderer>();
            sr.color = eng::Color{1, 1, 1, sr.color.a - 0.1f};
        }
        co_await eng::wait(0.1f);
    }
    co_await eng::wait(0.5f);
    if (eng::Object* c = coin.get()) eng::destroy(*c);
}

eng::Routine CoinHandler::ShowLevelCompleteCoin() {
    Reshuffle(_PositionIndexHolder);
    // Drawn before the first coin drops, because GenerateCoin compares its count with this number.
    _CoinRange = eng::random().range(5, 7);
    for (int i = 1; i <= _CoinRange; ++i) {
        // Checked as each coin is due, so coins before the missing entry have already been dropped
        // when this throws.
        if (static_cast<size_t>(i - 1) >= _PositionIndexHolder.size())
            throw eng::SceneError(describe() + ": _PositionIndexHolder has " +
                                  std::to_string(_PositionIndexHolder.size()) +
                                  " entries, the rain needs " + std::to_string(_CoinRange));
        // Taking the shuffled entries in turn gives each coin a different slot, provided the
        // holder lists no slot twice.
        int slotIndex = _PositionIndexHolder[i - 1];
        if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= _LevelCompleteCoinPos.size())
            throw eng::SceneError(describe() + ": slot index " + std::to_string(slotIndex) +
                                  " is outside _LevelCompleteCoinPos (" +
                                  std::to_string(_LevelCompleteCoinPos.size()) + " slots)");
        eng::ObjRef slot = _LevelCompleteCoinPos[slotIndex];
        eng::Object& copy = eng::instantiate(*_LevelCompleteCoinPrefeb, &*_LevelCompleteParent);
        // Starts at the slot's x, so the fall below needs to change only y.
        copy.setPosition({slot->position().x, 6.2f, 0});
        eng::ObjRef coin(copy);
        co_await eng::wait(0.1f);
        if (eng::Object* c = coin.get()) {
            eng::TweenArgs fall;
            fall.y = slot->position().y;
            eng::tweens().moveTo(*c, fall.withTime(0.7f).withEase("linear"));
        }
    }
}

// Shuffles in place: position i swaps with one drawn from i onward, so positions already filled
// stay put. The entries are only reordered, and an empty list is left alone.
void CoinHandler::Reshuffle(std::vector<int>& Num) {
    const int n = static_cast<int>(Num.size());
    for (int i = 0; i < n; ++i) {
        int r = eng::random().range(i, n - 1);
        std::swap(Num[i], Num[r]);
    }
}

void CoinHandler::GenerateCoin(eng::Object& _Pos) {
    _CountStar += 1;
    CoinNum1 = 1;
    startRoutine(InstantiateCoin(_Pos), Routines::InstantiateCoin);
    // Equality makes this happen once: with a _CoinRange of 6 the sixth call activates it and a
    // seventh does not.
    if (_CountStar == _CoinRange) {
        eng::log::info("AvtiveNext PopUp");
        RewardScr::Instance->ActiveNext();
    }
}

// Leaves _CountStar alone, so these coins do not bring ActiveNext closer.
void CoinHandler::CoinsAdd(eng::Object& _Pos, int x) {
    CoinNum1 = x;
    startRoutine(InstantiateCoin(_Pos), Routines::InstantiateCoin);
}

void CoinHandler::CoinsCollected() {
    eng::find("CoinParent").child(1).setActive(false);
    // A coin removed here may still have a routine running; InstantiateCoin finds its ObjRef empty
    // and credits the shop all the same.
    for (eng::Object* o : eng::findAllWithTag("coin"))
        eng::destroy(*o);
    EarnCoinPopUp();
}

void CoinHandler::EarnCoinPopUp() {
    _levelEarnPopUp->setActive(true);
    // Undoes the scale of 0 that OnClickNextBtn leaves behind; that method hides the popup by size
    // and keeps it active.
    eng::tweens().scaleTo(*_levelEarnPopUp,
                          eng::TweenArgs::toXY(1, 1).withTime(0).withEase("linear"));
    startRoutine(AddCoinEffectInCoinPopUp(GameManager::Instance()._TotalEarnCoin),
                 Routines::AddCoinEffectInCoinPopUp);
}

eng::Routine CoinHandler::AddCoinEffectInCoinPopUp(int _AddCoin) {
    const int n = _AddCoin;
    co_await eng::wait(1);
    eng::AudioSource* snd = nullptr;
    if (eng::Object* o = eng::tryFind("CountCoinSnd")) snd = o->tryGet<eng::AudioSource>();
    // The source may disappear during the count, so it is fetched again through this reference
    // before it is stopped.
    eng::CompRef<eng::AudioSource> sound(snd);
    if (snd) snd->play();
    eng::log::info("Im call");
    // A total of 5 shows 1 to 5 in about half a second. With 0 the loop is skipped and the text
    // keeps what it had.
    for (int k = 1; k <= n; ++k) {
        eng::log::info("print");
        _EarnCoinText->get<eng::TextMesh>().text = std::to_string(k);
        co_await eng::wait(0.1f);
    }
    if (auto* s = sound.get()) s->stop();
    eng::tweens().scaleTo(*_EarnCoinText,
                          eng::TweenArgs::toXY(1.2f, 1.2f).withTime(0.5f).withEase("linear"));
    co_await eng::wait(0.5f);
    eng::tweens().scaleTo(*_EarnCoinText,
                          eng::TweenArgs::toXY(1, 1).withTime(0.5f).withEase("linear"));
    // The button grows only now, after the count has finished.
    eng::tweens().scaleTo(*_NextBtn, eng::TweenArgs::toXY(1, 1).withTime(0.5f).withEase("linear"));
}

void CoinHandler::OnClickNextBtn() {
    eng::tweens().scaleTo(*_levelEarnPopUp,
                          eng::TweenArgs::toXY(0, 0).withTime(0).withEase("linear"));
}

// Keeps the popup's own z and moves only x and y; without a main camera it stays where it is.
void CoinHandler::CenterOnView(eng::Object& popUp) {
    if (eng::Camera* cam = eng::Engine::current().mainCamera()) {
        eng::Vec3 c = cam->object().position();
        popUp.setPosition({c.x, c.y, popUp.position().z});
    }
}

void CoinHandler::OpenShop2() {
    GameManager::Instance().OpenShopfg = true;
    CenterOnView(*shop2);
    shop2->setActive(true);
}

void CoinHandler::CloseShop2() {
    GameManager::Instance().OpenShopfg = false;
    shop2->setActive(false);
}

// Goes through the static references and checks each one, so a missing manager or page is simply
// skipped.
void CoinHandler::HideShopPages() {
    if (CoinHandler* coins = Instance.get())
        if (eng::Object* shop = coins->shop2.get(); shop && shop->activeSelf())
            shop->setActive(false);
    // The scenes page is not inside shop2: it closes with it, or it would stay over the game.
    if (ShopManager* shop = ShopManager::Instance.get())
        if (eng::Object* page = shop->_LevelUnlockShop.get(); page && page->activeSelf())
            shop->OnClickShopCloseBtn();
}

// Lets a plain method call by name start the rain; the routine itself is registered under the same
// name.
void CoinHandler::startShowLevelCompleteCoin() {
    startRoutine(ShowLevelCompleteCoin(), Routines::ShowLevelCompleteCoin);
}

ENG_REGISTER(CoinHandler) {
    t.field("_CoinPrefeb", &CoinHandler::_CoinPrefeb)
        .field("_LevelCompleteCoinPrefeb", &CoinHandler::_LevelCompleteCoinPrefeb)
        .field("_CoinBar", &CoinHandler::_CoinBar)
        .field("_LevelCompleteCoinPos", &CoinHandler::_LevelCompleteCoinPos)
        .field("_PositionIndexHolder", &CoinHandler::_PositionIndexHolder)
        .field("_LevelCompleteParent", &CoinHandler::_LevelCompleteParent)
        .field("_CoinRange", &CoinHandler::_CoinRange)
        .field("_levelEarnPopUp", &CoinHandler::_levelEarnPopUp)
        .field("_EarnCoinText", &CoinHandler::_EarnCoinText)
        .field("_NextBtn", &CoinHandler::_NextBtn)
        .field("shop2", &CoinHandler::shop2)
        .field("_CountStar", &CoinHandler::_CountStar)
        .staticField("Instance", &CoinHandler::Instance)
        .staticField("CoinNum1", &CoinHandler::CoinNum1)
        .method(CoinHandler::Routines::ShowLevelCompleteCoin,
                &CoinHandler::startShowLevelCompleteCoin)
        .method("CoinsCollected", &CoinHandler::CoinsCollected)
        .method("OnClickNextBtn", &CoinHandler::OnClickNextBtn)
        .method("OpenShop2", &CoinHandler::OpenShop2)
        .method("CloseShop2", &CoinHandler::CloseShop2)
        .method("EarnCoinPopUp", &CoinHandler::EarnCoinPopUp)
        .routine(CoinHandler::Routines::ShowLevelCompleteCoin, &CoinHandler::ShowLevelCompleteCoin)
        .routine(CoinHandler::Routines::AddCoinEffectInCoinPopUp,
                 &CoinHandler::AddCoinEffectInCoinPopUp);
    // Statics outlive a run, so without this the next one would begin with the old reference and
    // amount.
    eng::addRunReset([] {
        CoinHandler::Instance = {};
        CoinHandler::CoinNum1 = 0;
    });
}
