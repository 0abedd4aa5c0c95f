/*
 * Defines the shared interstitial listener slot, exposes it by name to the type registry and
 * empties it on a run reset.
 */
#include "ads/InterstitialBasedItemsUnlocking_CB.h"

#include "eng/core/run_state.h"

eng::ObjRef InterstitialBasedItemsUnlocking_CB::callBackObjectForInter;

ENG_REGISTER(InterstitialBasedItemsUnlocking_CB) {
    t.staticField("callBackObjectForInter",
                  &InterstitialBasedItemsUnlocking_CB::callBackObjectForInter);
    eng::addRunReset([] { InterstitialBasedItemsUnlocking_CB::callBackObjectForInter = {}; });
}
