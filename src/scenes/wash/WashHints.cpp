// What comes next in the wash scene, in the order the scene asks for it: a cloth to sort, the
// machine door, a pile, the detergent box and the pile's soap, the coins for the slot, the start
// button, and the washed pile back to its basket.
#include <string>

#include "core/GameManager.h"
#include "core/SceneIndex.h"
#include "effects/HintHand.h"
#include "eng/core/world.h"
#include "interaction/Drag.h"
#include "interaction/Drag1.h"
#include "scenes/wash/washScr.h"

namespace {

const char* sortingTarget(const std::string& tag) {
    if (tag == "whiteCloths") return "coll1";
    if (tag == "colorfullCloths") return "coll2";
    if (tag == "Toys") return "coll3";
    return nullptr;
}

eng::Object* numbered(const char* stem, int n) {
    return eng::tryFind(stem + std::to_string(n));
}

NextMove sorting(const washScr& w) {
    if (GameManager::Instance().ctr >= 18) return {};
    for (const eng::ObjRef& ref : w.objects) {
        eng::Object* cloth = ref.get();
        if (!hint::CanTouch(cloth)) continue;
        const char* target = sortingTarget(cloth->tag());
        if (eng::Object* basket = target ? hint::Named(target) : nullptr)
            return hint::Drag(*cloth, *basket);
    }
    return {};
}

NextMove piles(const washScr& w) {
    auto& gm = GameManager::Instance();
    // The washed pile goes back to its basket front.
    eng::Object* washed = numbered("RollObj", gm.ctr2);
    eng::Object* basket = numbered("bas", gm.ctr2);
    if (hint::CanTouch(washed) && washed->tryGet<Drag1>() && basket && basket->childCount() > 0)
        return hint::Drag(*washed, basket->child(0));
    // A pile still to wash goes into the open machine.
    eng::Object* drum = hint::Named("macColl");
    if (hint::CanTouch(drum))
        for (int n = 1; n <= 3; ++n)
            if (eng::Object* pile = numbered("RollObj", n);
                hint::CanTouch(pile) && n < static_cast<int>(w.doneWashing.size()) &&
                !w.doneWashing[static_cast<size_t>(n)])
                return hint::Drag(*pile, *drum);
    return {};
}

NextMove machine() {
    auto& gm = GameManager::Instance();
    eng::Object* box = hint::Named("liqBoxColl");
    eng::Object* soap = numbered("deg", gm.ctr2);
    if (hint::CanTouch(box) && hint::CanTouch(soap)) return hint::Drag(*soap, *box);
    if (eng::Object* lid = hint::Named("liquidBox"); hint::CanTap(lid)) return hint::Tap(*lid);
    if (eng::Object* bubble = hint::Named("CoinsBubble"); bubble && bubble->activeInHierarchy()) {
        eng::Object* slot = hint::Named("coinHolder");
        bool unpaid = false;
        for (size_t i = 0; slot && i < bubble->childCount(); ++i) {
            eng::Object& coin = bubble->child(i);
            if (!hint::CanTouch(&coin)) continue;
            if (coin.tryGet<Drag>()) return hint::Drag(coin, *slot);
            unpaid = true;
        }
        // Coins that cannot be paid yet: the bubble's tap opens the shop (or, with coins
        // enough again, makes them payable).
        if (unpaid && hint::CanTap(bubble)) return hint::Tap(*bubble);
    }
    if (eng::Object* start = hint::Named("macBtn"); hint::CanTap(start)) return hint::Tap(*start);
    return {};
}

NextMove next() {
    eng::Object* controller = hint::Named("wash");
    auto* w = controller ? controller->tryGet<washScr>() : nullptr;
    if (!w) return {};
    if (NextMove m = sorting(*w)) return m;
    if (NextMove m = piles(*w)) return m;
    if (NextMove m = machine()) return m;
    if (hint::CanTap(w->Open_D.get())) return hint::Tap(*w->Open_D);
    if (hint::CanTap(w->close_D.get())) return hint::Tap(*w->close_D);
    return {};
}

const bool registered = HintHand::Register(SceneIndex::Wash, next);

} // namespace
