#pragma once
// An interstitial caller on a scene object: enabling it (unless it is a splash caller) or
// calling it asks for an interstitial, after the connectivity probe, through the waterfall.
#include "ads/AssignAdIds_CB.h"
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class AdsCaller_CB : public eng::Component {
    ENG_COMPONENT(AdsCaller_CB)
  public:
    Adspref AdsType = Adspref::Menu; ///< informational
    bool isSplash = false;           ///< never asks when enabled

    void onEnable() override;
    void CallingAdsThroughAssignIds(Adspref adspref, bool tempOneToOne);
    void InternetResponce(bool resp, int p);
    /// The full waterfall: B, D, A, C; at most one ad.
    void OrvaneAd();
    void CallingToAds() { OrvaneAd(); }
    /// Network B only.
    void CallStaticAd();

  private:
    void probe();
};
