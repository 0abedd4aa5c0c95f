#pragma once
// The contact component of catching and matching play: every 3D trigger contact starts a
// contact walk whose tests run in order, each read when the walk reaches it. The tests are the
// scenes' own: each scene folder registers its tests at their places in the walk (docs/game.md
// lists the walk).
#include <string_view>
#include <vector>

#include "eng/core/colliders.h"
#include "eng/core/component.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"

class ColliderScr2 : public eng::Component {
    ENG_COMPONENT(ColliderScr2)
  public:
    static constexpr const char* kContactWalk = "ContactWalk";

    /// One test: reads the contact of `self` with `other` and, when it matches, runs its steps
    /// before the walk goes on.
    using Test = eng::Routine (*)(ColliderScr2& self, eng::ObjRef other);
    /// Adds a test to every walk at `place` (the walk runs by place, lowest first).
    static bool Register(int place, std::string_view name, Test test);
    /// The tests' names in walk order.
    static std::vector<std::string_view> Walk();

    void onTriggerEnter(eng::Collider& other) override;

    /// The walk for one contact with `other`; ends with this object.
    eng::Routine ContactWalk(eng::ObjRef other);
};
