/*
 * Checks the pop-ups on every update and touches the target only when their state changes.
 */
#include "effects/HideBehindPopups.h"

void HideBehindPopups::update() {
    bool covered = false;
    for (const eng::ObjRef& p : popups)
        if (eng::Object* o = p.get(); o && o->activeInHierarchy()) covered = true;
    eng::Object* t = target.get();
    if (!t) return;
    // A target that is already off leaves hidden_ false, so closing the pop-ups does not switch it
    // on.
    if (covered && !hidden_ && t->activeSelf()) {
        t->setActive(false);
        hidden_ = true;
    } else if (!covered && hidden_) {
        t->setActive(true);
        hidden_ = false;
    }
}

ENG_REGISTER(HideBehindPopups) {
    t.field("target", &HideBehindPopups::target).field("popups", &HideBehindPopups::popups);
}
