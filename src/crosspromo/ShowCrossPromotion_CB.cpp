/*
 * Keeps promo inactive until it is asked for, and publishes the component that woke last as the
 * static instance; promo must be set before awake, which uses it.
 */
#include "crosspromo/ShowCrossPromotion_CB.h"

#include "eng/core/run_state.h"

eng::CompRef<ShowCrossPromotion_CB> ShowCrossPromotion_CB::instance;

void ShowCrossPromotion_CB::awake() {
    instance = this;
    promo->setActive(false);
}

void ShowCrossPromotion_CB::onDestroy() {
    // Another component may have taken over instance since; only the current holder clears it.
    if (instance.get() == this) instance = {};
}

void ShowCrossPromotion_CB::ShowCrossPromo() {
    promo->setActive(true);
}

void ShowCrossPromotion_CB::HideCrossPromo() {
    promo->setActive(false);
}

ENG_REGISTER(ShowCrossPromotion_CB) {
    t.field("promo", &ShowCrossPromotion_CB::promo)
        .method("ShowCrossPromo", &ShowCrossPromotion_CB::ShowCrossPromo)
        .method("HideCrossPromo", &ShowCrossPromotion_CB::HideCrossPromo);
    eng::addRunReset([] { ShowCrossPromotion_CB::instance = {}; });
}
