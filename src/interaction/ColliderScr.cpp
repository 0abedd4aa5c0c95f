#include "interaction/ColliderScr.h"

#include <memory>
#include <utility>

#include "platform/world.h"

// The walk's rules are the scenes' own: ColliderScr_wash.cpp (src/scenes/wash/),
// ColliderScr_drying.cpp (src/scenes/drying/), ColliderScr_ironing.cpp (src/scenes/ironing/).

void ColliderScr::onTriggerEnter(eng::Collider& other) {
    startRoutine(RuleWalk(eng::ObjRef(other.object())), Routines::RuleWalk);
}

void ColliderScr::onTriggerEnter2D(eng::Collider2D& other) {
    if (object().name() == "boxColl1" && other.object().tag() == "BubbleCoins")
        eng::destroy(other.object());
}

eng::Routine ColliderScr::RuleWalk(eng::ObjRef other) {
    co_await BubbleCollected(other); // 1, 2

    co_await WrongSortingBasket(other); // 3
    co_await ClothIntoBasket(other);    // 4
    co_await PileIntoMachine(other);    // 5
    co_await DetergentPoured(other);    // 6
    co_await CoinPaid(other);           // 7
    co_await WashedPileBack(other);     // 8

    co_await ClothHung(other);             // 9
    co_await ClothTakenDown(other);        // 10
    DryingWrongBasket(*other);             // 11
    co_await IronedClothIntoBasket(other); // 12
}

void ColliderScr::ArmWrongDrop(eng::Object& cloth, eng::Object& basket, wrongdrop::Sound sound) {
    eng::Object& other = &cloth == &object() ? basket : cloth;
    std::erase_if(armed_, [](const Armed& a) { return a.watching.expired() || !a.other.get(); });
    for (auto& a : armed_)
        if (a.other.get() == &other) return;
    auto token = std::make_shared<int>(0);
    armed_.push_back({eng::ObjRef(other), token});
    // The token lives in the watch's frame: it goes when the watch ends or is stopped.
    startRoutine(
        [](eng::ObjRef c, eng::ObjRef b, wrongdrop::Sound s,
           std::shared_ptr<int> /*token*/) -> eng::Routine {
            co_await wrongdrop::WarnIfLetGoOver(c, b, std::move(s));
        }(eng::ObjRef(cloth), eng::ObjRef(basket), std::move(sound), std::move(token)),
        Routines::WrongDrop);
}

ENG_REGISTER(ColliderScr) {}
