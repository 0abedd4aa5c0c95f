#pragma once
// The contact component of the catch game and the final scene: every 3D trigger contact starts
// a contact walk whose tests run in order (catch, line upkeep, last-chance pulse, lost turn, the
// final scene's match), each read when the walk reaches it.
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
    // The catch game's tests (src/scenes/drying/ColliderScr2_drying.cpp), in walk order.
    eng::Routine Catch(eng::ObjRef other);
    void LineUpkeep(eng::ObjRef other);
    void RemoveFinishedPiece(eng::Object& other);
    eng::Routine LastChance(eng::ObjRef other);
    eng::Routine TurnLost(eng::ObjRef other);
    /// The last test (src/scenes/final/ColliderScr2_final.cpp): a final-scene item dropped on
    /// the slot of its own name fills it.
    eng::Routine FinalSceneMatch(eng::ObjRef other);
};
