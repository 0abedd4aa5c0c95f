#pragma once
// Holder of the interstitial listener slot: the scene object that hears "AdWatched" when an
// interstitial was closed. Which object registers there is scene content.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class InterstitialBasedItemsUnlocking_CB : public eng::Component {
    ENG_COMPONENT(InterstitialBasedItemsUnlocking_CB)
  public:
    static eng::ObjRef callBackObjectForInter;
};
