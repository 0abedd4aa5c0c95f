#pragma once
// Network B's wrapper: the banner, interstitials and rewarded videos of its SDK, turned into
// has / show / load and the outcome messages of the listener slots.
#include <string>

#include "eng/core/component.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"

class IntitializeOrvaneAds_CB : public eng::Component {
    ENG_COMPONENT(IntitializeOrvaneAds_CB)
  public:
    static eng::CompRef<IntitializeOrvaneAds_CB> _instance;
    /// SDK handles: 0 while absent.
    static int bannerView, interstitial;
    static bool rewardBasedVideo;
    bool IsInitialized = false;

    void awake() override;
    void onDestroy() override;

    /// Starts the SDK; on completion: the banner routine, an interstitial, the rewarded video.
    void Initialize();
    bool HasOrvaneInterstialAvaible();
    void ShowOrvaneInterstialAd();
    bool HasRewardedAvaiable();
    void ShowRewardedAds();
    void RequestOrvaneInterstitial();
    void RequestRewardBasedVideo();
    /// Creates, loads and shows the banner (only once the SDK is initialised).
    void RequestBanner();
    void ShowBannerView();
    void HideBannerView();
    void DestroyBannerView();
    /// Repeats each second until a banner exists, requesting one in banner mode showBanner.
    eng::Routine BannerRoutine();

  private:
    void initialized();
    bool handlersRegistered_ = false;
};
