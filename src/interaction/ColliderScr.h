#pragma once
// The rule component of drag-and-drop play. Every 3D trigger contact starts a rule walk: an
// ordered list of name, tag and flag tests whose matched rules run their steps (with waits)
// before the next rule is tested. The rules are the scenes' own: each scene folder registers
// its rules at their places in the walk (docs/game.md lists the walk). A 2D contact removes a
// coin bubble that reaches the catch box.
#include <memory>
#include <string_view>
#include <vector>

#include "eng/core/colliders.h"
#include "eng/core/component.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"
#include "interaction/WrongDrop.h"

class ColliderScr : public eng::Component {
    ENG_COMPONENT(ColliderScr)
  public:
    /// Its routines' names: registered under these and started through them.
    struct Routines {
        static constexpr std::string_view RuleWalk = "RuleWalk";
        static constexpr std::string_view WrongDrop = "WrongDrop";
    };
    /// One rule: tests the contact of `self` with `other` and, when it matches, runs its steps
    /// before the walk goes on.
    using Rule = eng::Routine (*)(ColliderScr& self, eng::ObjRef other);
    /// Adds a rule to every walk at `place` (the walk runs by place, lowest first).
    static bool Register(int place, std::string_view name, Rule rule);
    /// The rules' names in walk order.
    static std::vector<std::string_view> Walk();

    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerEnter2D(eng::Collider2D& other) override;

    /// The walk for one contact with `other`; ends with this object.
    eng::Routine RuleWalk(eng::ObjRef other);

    /// A wrong pairing of `cloth` and `basket` (one of them this object) arms the warning for
    /// when the cloth is let go there; a pairing already armed is not armed twice.
    void ArmWrongDrop(eng::Object& cloth, eng::Object& basket, wrongdrop::Sound sound);

  private:
    /// The other side of each armed pairing, and a token its watch holds while it runs.
    struct Armed {
        eng::ObjRef other;
        std::weak_ptr<int> watching;
    };
    std::vector<Armed> armed_;
};
