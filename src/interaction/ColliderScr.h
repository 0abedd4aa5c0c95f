#pragma once
// The rule component of drag-and-drop play. Every 3D trigger contact starts a rule walk: an
// ordered list of name, tag and flag tests whose matched rules run their steps (with waits)
// before the next rule is tested. A 2D contact removes a coin bubble that reaches the catch box.
#include <string_view>

#include "platform/colliders.h"
#include "platform/component.h"
#include "platform/routine.h"
#include "platform/type_registry.h"

class ColliderScr : public eng::Component {
    ENG_COMPONENT(ColliderScr)
  public:
    /// Its routines' names: registered under these and started through them.
    struct Routines {
        static constexpr std::string_view RuleWalk = "RuleWalk";
    };
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerEnter2D(eng::Collider2D& other) override;

    /// The walk for one contact with `other`; ends with this object.
    eng::Routine RuleWalk(eng::ObjRef other);

  private:
    // The wash scene's rules (src/scenes/wash/ColliderScr_wash.cpp), in walk order.
    eng::Routine WrongSortingBasket(eng::ObjRef other);
    eng::Routine ClothIntoBasket(eng::ObjRef other);
    eng::Routine PileIntoMachine(eng::ObjRef other);
    eng::Routine DetergentPoured(eng::ObjRef other);
    eng::Routine CoinPaid(eng::ObjRef other);
    eng::Routine WashedPileBack(eng::ObjRef other);

    // The drying scene's rules (src/scenes/drying/ColliderScr_drying.cpp), in walk order.
    eng::Routine ClothHung(eng::ObjRef other);
    eng::Routine ClothTakenDown(eng::ObjRef other);
    void DryingWrongBasket(eng::Object& other);

    // The ironing scene's rules (src/scenes/ironing/ColliderScr_ironing.cpp).
    eng::Routine BubbleCollected(eng::ObjRef other);
    eng::Routine IronedClothIntoBasket(eng::ObjRef other);
};
