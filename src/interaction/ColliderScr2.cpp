#include "interaction/ColliderScr2.h"

// The walk's tests are the scenes' own: ColliderScr2_drying.cpp (src/scenes/drying/, the catch
// game) and ColliderScr2_final.cpp (src/scenes/final/).

void ColliderScr2::onTriggerEnter(eng::Collider& other) {
    startRoutine(ContactWalk(eng::ObjRef(other.object())), kContactWalk);
}

eng::Routine ColliderScr2::ContactWalk(eng::ObjRef other) {
    co_await Catch(other);
    LineUpkeep(other);
    co_await LastChance(other);
    co_await TurnLost(other);

    co_await FinalSceneMatch(other);
}

ENG_REGISTER(ColliderScr2) {}
