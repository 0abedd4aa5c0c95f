#pragma once
// The rule component of drag-and-drop play. Every 3D trigger contact starts a rule walk: an
// ordered list of name, tag and flag tests whose matched rules run their steps (with waits)
// before the next rule is tested. A 2D contact removes a coin bubble that reaches the catch box.
#include <memory>
#include <string_view>
#include <vector>

#include "interaction/WrongDrop.h"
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
        static constexpr std::string_view WrongDrop = "WrongDrop";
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

    /// A wrong pairing of `cloth` and `basket` (one of them this object) arms the warning for
    /// when the cloth is let go there; a pairing already armed is not armed twice.
    void ArmWrongDrop(eng::Object& cloth, eng::Object& basket, wrongdrop::Sound sound);
    /// The other side of each armed pairing, and a token its watch holds while it runs.
    struct Armed {
        eng::ObjRef other;
        std::weak_ptr<int> watching;
    };
    std::vector<Armed> armed_;

    // The ironing scene's rules (src/scenes/ironing/ColliderScr_ironing.cpp).
    eng::Routine BubbleCollected(eng::ObjRef other);
    eng::Routine IronedClothIntoBasket(eng::ObjRef other);
};
