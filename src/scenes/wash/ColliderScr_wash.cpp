// The wash scene's rules of the drop-target walk (ColliderScr.h), in walk order.
#include "interaction/ColliderScr.h"

#include <sstream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/ListEntry.h"
#include "core/PositionScr.h"
#include "economy/CoinHandler.h"
#include "economy/ShopManager.h"
#include "effects/ChangeOrder.h"
#include "effects/WrongCue.h"
#include "eng/core/animator.h"
#include "eng/core/audio_source.h"
#include "eng/core/log.h"
#include "eng/core/random.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tap_button.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"
#include "eng/services/settings_store.h"
#include "interaction/Drag.h"
#include "interaction/Drag1.h"
#include "interaction/DragSupport.h"
#include "interaction/DragValues.h"
#include "scenes/home/MainScr.h"
#include "scenes/shared/SceneSteps.h"
#include "scenes/wash/WashSupport.h"
#include "scenes/wash/washScr.h"

using namespace scenesteps;
using namespace washsupport;

namespace {

washScr& wash() {
    return eng::find("wash").get<washScr>();
}

void removeDrag(eng::Object& o) {
    if (auto* d = o.tryGet<Drag>()) eng::destroy(*d);
}

// The object is taken over: it can no longer be dragged or touch anything.
void release(eng::Object& o) {
    removeDrag(o);
    SetCollider(o, false);
}

void disableOrderSwitch(eng::Object& o) {
    o.get<ChangeOrder>().setEnabled(false);
}

eng::AudioSource& soundAt(const std::vector<eng::CompRef<eng::AudioSource>>& list, int k,
                          const char* field) {
    return *ListEntry(list, k, std::string("washScr.") + field);
}

void washRightSound() {
    washScr& w = wash();
    w.StopSound();
    soundAt(w.RightS, eng::random().range(0, 1), "RightS").play();
}

void washWrongSound() {
    washScr& w = wash();
    w.StopSound();
    soundAt(w.WrongS, eng::random().range(0, 2), "WrongS").play();
}

// The tint of the foam a wrong soap fills the detergent box with.
constexpr eng::Color kMurkySoap{0.62f, 0.55f, 0.42f, 1};

void coinAt(eng::Object& where) {
    CoinHandler::Instance->CoinsAdd(where, 1);
}

// Floats in log lines as the game's own texts print them: shortest form, no padding zeros.
std::string plain(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Rule 3: each wrong pairing of a cloth and a sorting target only plays the wrong sound.
eng::Routine WrongSortingBasket(ColliderScr& self, eng::ObjRef other) {
    struct Wrong {
        const char *tag, *a, *b;
    };
    static const Wrong kWrong[] = {{"whiteCloths", "coll2", "coll3"},
                                   {"colorfullCloths", "coll1", "coll3"},
                                   {"Toys", "coll1", "coll2"}};
    for (const Wrong& w : kWrong) {
        const std::string& them = other->name();
        if (self.object().tag() == w.tag && (them == w.a || them == w.b))
            self.ArmWrongDrop(self.object(), *other, washWrongSound);
    }
    co_return;
}

// Rule 4: a cloth on its own sorting target goes into that basket and pays a coin.
eng::Routine ClothIntoBasket(ColliderScr& self, eng::ObjRef other) {
    eng::Object& me = self.object();
    const std::string& tag = me.tag();
    const std::string& them = other->name();
    bool match = (tag == "whiteCloths" && them == "coll1") ||
                 (tag == "colorfullCloths" && them == "coll2") ||
                 (tag == "Toys" && them == "coll3");
    if (!match) co_return;

    release(me);
    for (int j = 1; j <= 3; ++j)
        eng::find(BasketName(j)).child(1).setActive(false);
    coinAt(me);
    Play("cp");
    me.setParent(&*other, true);
    co_await eng::wait(0.2f);

    if (me.tag() == "Toys") {
        MoveLocal(me, me.get<PositionScr>().targetPosition, 0.5f);
    } else {
        float x = eng::random().range(-0.57f, 0.49f);
        float y = eng::random().range(-0.26f, -0.06f);
        MoveLocal(me, {x, y, 0}, 0.5f);
    }
    me.setLocalScale({0.8f, 0.8f, 1});
    washRightSound();
    auto& order = me.get<ChangeOrder>();
    order.setEnabled(false);
    int o = eng::random().range(21, 28);
    me.get<eng::SpriteRenderer>().sortingOrder = o;
    order.OrderOnUp = o;

    auto& gm = GameManager::Instance();
    gm.ctr += 1;
    if (gm.ctr == 18) {
        for (int j = 1; j <= 3; ++j)
            SetCollider(eng::find("coll" + std::to_string(j)), false);
        wash().startRoutine(washScr::Routines::MoveMommyBack);
    } else {
        eng::find("bas12").child(1).setActive(true);
    }
}

// Rule 5: a pile dropped on the machine goes in; its number becomes the current pile.
eng::Routine PileIntoMachine(ColliderScr& self, eng::ObjRef other) {
    eng::Object& me = self.object();
    if (me.tag() != "Piles" || other->name() != "macColl") co_return;

    auto& gm = GameManager::Instance();
    removeDrag(me);
    for (int j = 1; j <= 3; ++j) {
        if (me.name() == PileName(j))
            gm.ctr2 = j;
        else
            SetCollider(eng::find(PileName(j)), false);
    }
    SetCollider(me, false);
    SetCollider(*other, false);
    // The sorted clothes went into the machine with the pile: the basket shows what is left.
    for (auto& cloth : eng::find("coll" + std::to_string(gm.ctr2)).children())
        cloth->setActive(false);
    me.setParent(&*other, true);
    MainScr::ClickSounds();
    co_await eng::wait(0.2f);

    if (me.childCount() == 2) {
        disableOrderSwitch(me.child(1).child(0));
        disableOrderSwitch(me.child(1));
    } else if (me.childCount() == 1) {
        for (auto& c : me.child(0).children())
            disableOrderSwitch(*c);
    }
    washScr& w = wash();
    w.BasketsAnim = false;
    w.stopRoutine(washScr::Routines::ShowBasketsAnim);
    eng::find(BasketName(gm.ctr2)).child(1).setActive(false);
    eng::find("closedDoor").child(0).setActive(false);
    w.startRoutine(washScr::Routines::ActiveMacOpenDoor);
    me.setLocalPosition({0.07f, -0.42f, 0});
}

// Rule 6: a bottle dropped on the detergent box pours; the wrong bottle spoils this wash.
eng::Routine DetergentPoured(ColliderScr& self, eng::ObjRef other) {
    eng::Object& me = self.object();
    if (me.tag() != "detergents" || other->name() != "liqBoxColl") co_return;

    auto& gm = GameManager::Instance();
    release(me);
    SetCollider(*other, false);
    const bool wrongSoap = me.name() != "deg" + std::to_string(gm.ctr2);
    if (wrongSoap) {
        gm.wrongDet = true;
        // Told at once, not only by the pop-up after the wash: the box shakes red with the
        // wrong sound, and the soap it fills with is murky.
        WrongCue::Play(*other);
        Play("v4");
    }
    washScr& w = wash();
    for (int j = 1; j <= 3; ++j)
        SetCollider(Detergent(w, j), false);
    me.setLocalPosition({-2.25f, 2.18f, 0});
    me.child(1).setActive(false);
    eng::find("liquidBox").child(2).setActive(false);
    if (auto* anim = me.tryGet<eng::Animator>(); anim && anim->enabled()) {
        anim->setEnabled(false);
        me.setLocalScale({1, 1, 1});
        RotateZ(me, 0, 0.01f);
        co_await eng::wait(1);
    }

    auto& values = me.get<DragValues>();
    eng::log::info("Angle = " + plain(values.Angle));
    RotateZ(me, values.Angle, 1);
    MoveLocal(me, me.get<PositionScr>().targetPosition, 1);
    co_await eng::wait(1.1f);

    eng::Object& stream = me.child(0);
    dragsupport::SetSpriteShown(stream, true);
    stream.get<eng::AudioSource>().play();
    coinAt(*other);
    if (auto* foam = values.obj->tryGet<eng::SpriteRenderer>())
        foam->color = wrongSoap ? kMurkySoap : eng::Color{1, 1, 1, 1};
    eng::tweens().scaleTo(*values.obj, eng::TweenArgs::toXY(1, 1).withTime(2).withEase("linear"));
    co_await eng::wait(2.1f);

    dragsupport::SetSpriteShown(me.child(0), false);
    co_await eng::wait(0.5f);
    RotateZ(me, 0, 0.5f);
    MainScr::effectSounds();
    co_await eng::wait(0.5f);
    MoveLocal(me, me.get<PositionScr>().initialPosition, 1);
    MainScr::moveSounds();
    co_await eng::wait(1);

    // The bottle gets its hint animation back, stopped until the box opens again; a bottle
    // that already has an animator keeps that one rather than getting a second.
    auto* anim = me.tryGet<eng::Animator>();
    if (!anim) anim = &me.add<eng::Animator>();
    anim->setEnabled(false);
    anim->setController(wash().degAnim);
    disableOrderSwitch(me);
    eng::Object& box = eng::find("liquidBox");
    box.child(2).setActive(true);
    box.get<eng::TapButton>().setEnabled(true);
}

// Rule 7: a coin dropped in the slot pays 5 stored coins; the third one readies the machine.
eng::Routine CoinPaid(ColliderScr& self, eng::ObjRef other) {
    eng::Object& me = self.object();
    if (me.tag() != "Coins2" || other->name() != "coinHolder") co_return;

    release(me);
    eng::find("coinHolder").child(2).setActive(false);
    ShopManager::Instance->OnClickBuyWithCoinBtn();
    me.get<eng::SpriteRenderer>().setEnabled(false);
    eng::Object& drop = other->child(1);
    drop.get<eng::SpriteRenderer>().setEnabled(true);
    drop.get<eng::Animator>().setEnabled(true);
    Play("CoinInS");
    co_await eng::wait(0.2f);

    auto& settings = eng::settings();
    if (settings.getInt("TotalCoin") <= 4) {
        eng::Object& bubble = eng::find("CoinsBubble");
        for (int i = 0; i < 3; ++i) {
            eng::Object& coin = bubble.child(i);
            // A coin the finger holds now goes back to its place rather than stay stranded.
            if (auto* d = coin.tryGet<Drag>()) d->cancelHold();
            removeDrag(coin);
        }
    }
    auto& gm = GameManager::Instance();
    me.setLocalPosition(me.get<PositionScr>().initialPosition);
    gm.coinsCtr += 1;
    co_await eng::wait(0.2f);

    washScr& w = wash();
    if (gm.coinsCtr > 2) {
        SetCollider(*other, false);
        eng::Object& bubble = eng::find("CoinsBubble");
        MoveLocal(bubble, bubble.get<PositionScr>().initialPosition, 0.1f, "spring");
        gm.coinsCtr = 0;
        eng::find("macBtn").get<eng::TapButton>().setEnabled(true);
        w.macbtnAnim = true;
        w.startRoutine(washScr::Routines::MacBtnEffect);
        if (gm.wrongDet) Play("v8");
        co_await eng::wait(0.2f);
        for (auto& c : eng::find("CoinsBubble").children()) {
            c->get<eng::SpriteRenderer>().setEnabled(true);
            c->get<eng::Animator>().setEnabled(false);
        }
    } else if (settings.getInt("TotalCoin") <= 4) {
        w.ShowShop();
    }
}

// Rule 8: the washed pile dropped on its basket's front goes back in; the next pile, or the
// end of the scene, follows.
eng::Routine WashedPileBack(ColliderScr& self, eng::ObjRef other) {
    eng::Object& me = self.object();
    if (me.tag() != "Piles" || other->tag() != "BasketFront") co_return;

    if (auto* d = me.tryGet<Drag1>()) eng::destroy(*d);
    SetCollider(me, false);
    SetCollider(*other, false);
    Play("cp");
    washScr& w = wash();
    for (int j = 1; j <= 3; ++j)
        if (me.name() == PileName(j)) {
            DoneWashing(w, j); // throws when the scene's list lacks the entry
            w.doneWashing[j] = true;
        }
    if (me.childCount() == 2) {
        eng::Object& group = me.child(1);
        disableOrderSwitch(group);
        for (auto& c : group.child(1).children())
            disableOrderSwitch(*c);
    } else if (me.childCount() == 1) {
        for (auto& c : me.child(0).children()) {
            disableOrderSwitch(*c);
            disableOrderSwitch(c->child(0));
        }
    }
    coinAt(*other);
    auto& gm = GameManager::Instance();
    eng::Object& basket = eng::find(BasketName(gm.ctr2));
    me.setParent(&basket, true);
    eng::find("closedDoor").child(0).setActive(false);
    basket.child(1).setActive(false);
    co_await eng::wait(0.2f);

    me.setLocalPosition({0, 0, 0});
    eng::log::info("Next Cloths Work Now!!!!");
    MainScr::taskCompPar();
    co_await eng::wait(1);

    gm.NoOfPiles += 1;
    if (gm.NoOfPiles <= 3) {
        SetCollider(eng::find("macColl"), true);
        co_await eng::wait(0.5f);
        Play("v7");
        washScr& wc = wash();
        for (int j = 1; j <= 3; ++j) {
            if (DoneWashing(wc, j)) continue;
            SetCollider(eng::find(PileName(j)), true);
            eng::find(BasketName(j)).get<eng::Animator>().setEnabled(true);
        }
        wc.BasketsAnim = true;
        wc.startRoutine(washScr::Routines::ShowBasketsAnim);
        co_await eng::wait(1);
        if (gm.NoOfPiles == 3) wash().Adcaller1->setActive(true);
    } else {
        gm.Done = true;
        wash().startRoutine(washScr::Routines::ActiveMacOpenDoor);
        eng::log::info("Done Scene!");
        Play("v6");
        co_await eng::wait(1);
        eng::find("CoinHandler").child(1).get<eng::TapButton>().setEnabled(false);
        co_await eng::wait(0.5f);
        wash().rewardObj->setActive(true);
    }
}

const bool registered3 = ColliderScr::Register(3, "WrongSortingBasket", WrongSortingBasket);
const bool registered4 = ColliderScr::Register(4, "ClothIntoBasket", ClothIntoBasket);
const bool registered5 = ColliderScr::Register(5, "PileIntoMachine", PileIntoMachine);
const bool registered6 = ColliderScr::Register(6, "DetergentPoured", DetergentPoured);
const bool registered7 = ColliderScr::Register(7, "CoinPaid", CoinPaid);
const bool registered8 = ColliderScr::Register(8, "WashedPileBack", WashedPileBack);

} // namespace
