/*
 * Hands the call on to ParentsCorner::Request, which does the gating.
 */
#include "menus/ParentsCornerButton.h"

#include "menus/ParentsCorner.h"

void ParentsCornerButton::Open() {
    ParentsCorner::Request();
}

ENG_REGISTER(ParentsCornerButton) {
    t.method("Open", &ParentsCornerButton::Open);
}
