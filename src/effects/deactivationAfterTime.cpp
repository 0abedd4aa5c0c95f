/*
 * Adds up frame time from each enable and switches the object off once endTime is reached.
 * Enabling it again starts a new count.
 */
#include "effects/deactivationAfterTime.h"

#include "eng/core/world.h"

void deactivationAfterTime::onEnable() {
    isStart = true;
    time = 0;
}

void deactivationAfterTime::update() {
    if (!isStart) return;
    time += eng::deltaTime();
    if (endTime <= time) {
        object().setActive(false);
        time = 0;
        isStart = false;
    }
}

ENG_REGISTER(deactivationAfterTime) {
    t.field("endTime", &deactivationAfterTime::endTime);
}
