/*
 * Moves its object in a straight line, at the game's shared speed, towards its PositionScr target
 * while flg is set.
 */
#include "scenes/drying/MoveRope.h"

#include "core/PositionScr.h"
#include "eng/core/world.h"
#include "scenes/drying/HaningMiniGame.h"

void MoveRope::update() {
    if (!HaningMiniGame::flg) return;
    eng::Object& me = object();
    eng::Vec3 at = me.localPosition();
    eng::Vec3 to = me.get<PositionScr>().targetPosition;
    eng::Vec3 d = to - at;
    float left = d.length();
    float step = HaningMiniGame::speed * eng::deltaTime();
    // Lands exactly on the target instead of overshooting, and never divides by a zero distance.
    me.setLocalPosition(left <= step ? to : at + d * (step / left));
}

ENG_REGISTER(MoveRope) {}
