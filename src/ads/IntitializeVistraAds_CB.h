#pragma once
// Network A's wrapper: placements "video" (interstitial), "rewardedVideo" and "bannerPlacement"
// of its SDK, with the loaded flags its listener keeps.
#include <functional>
#include <string>

#include "eng/core/component.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"
#include "eng/services/ads/vistra_sdk.h"

class IntitializeVistraAds_CB : public eng::Component {
    ENG_COMPONENT(IntitializeVistraAds_CB)
  public:
    static eng::CompRef<IntitializeVistraAds_CB> instance;
    /// Invoked when set, as a finished ad of that placement is reported.
    static std::function<void()> OnRewardedAdFinished, OnVideoAdFinished;

    eng::ads::VistraSdk::BannerPosition bannerPosition =
        eng::ads::VistraSdk::BannerPosition::BottomCenter;
    std::string rewardedPlacement = "rewardedVideo";
    std::string videoPlacement = "video";
    std::string bannerPlacement = "bannerPlacement";
    bool IsRewardedLoaded = false, IsVideoAdLoaded = false, IsBannerLoaded = false,
         IsInitialized = false;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void Initialize();
    bool HasVideoAd() const;
    void ShowInterstitialAd();
    bool HasRewardedVideoAd();
    void ShowRewardedVideo();
    bool HasBannerAd();
    void ShowBannerAd();
    /// Shows the banner at `ad` once the SDK is initialised (checked every 0.5 s).
    void ShowBannerWithPlace(eng::ads::VistraSdk::BannerPosition ad);
    void HideBanner();

  private:
    eng::Routine BannerWhenReady();
    void onReady(const std::string& placement);
    void onFinish(const std::string& placement, eng::ads::FinishState result);
    void videoFinished(const char* line);
};
