#pragma once
// The contact rules of the catch mini-game and of the final scene. Every 3D trigger contact
// starts one walk that tests the rules in order; a matched rule runs its steps (with waits)
// before the next rule is tested.
#include "platform/colliders.h"
#include "platform/component.h"
#include "platform/routine.h"
#include "platform/type_registry.h"

class ColliderScr2 : public eng::Component {
    ENG_COMPONENT(ColliderScr2)
  public:
    static constexpr const char* kContactWalk = "ContactWalk";

    void onTriggerEnter(eng::Collider& other) override;

    /// The walk for one contact with `other`; ends with this object.
    eng::Routine ContactWalk(eng::ObjRef other);

  private:
    /// The last rule: a final-scene item dropped on the slot of its own name fills it.
    eng::Routine FinalSceneMatch(eng::ObjRef other);
};
