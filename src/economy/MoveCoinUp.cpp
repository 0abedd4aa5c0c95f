/*
 * Moves the object each frame along its own rotated y axis, independent of frame rate.
 */
#include "economy/MoveCoinUp.h"

#include "eng/core/world.h"

void MoveCoinUp::update() {
    eng::Object& o = object();
    eng::Vec3 up = o.rotation().rotate({0, 1, 0});
    o.setPosition(o.position() + up * (eng::deltaTime() * speed));
}

ENG_REGISTER(MoveCoinUp) {
    t.field("speed", &MoveCoinUp::speed);
}
