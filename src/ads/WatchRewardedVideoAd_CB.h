#pragma once
// The rewarded-video coordinator of a scene: checks the connection, picks the order in which the
// networks are asked and shows the first video that is ready. The outcome goes to the rewarded
// listener `callBackObject` as "VideoWatches" or "RewardedVideoFailed"; failures the player
// should know about are toasts.
#include "eng/core/component.h"
#include "eng/core/translations.h"
#include "eng/core/type_registry.h"

class WatchRewardedVideoAd_CB : public eng::Component {
    ENG_COMPONENT(WatchRewardedVideoAd_CB)
  public:
    static eng::CompRef<WatchRewardedVideoAd_CB> instance;
    /// The rewarded listener; stays set after an outcome, the next requester overwrites it.
    static eng::ObjRef callBackObject;
    /// The toast when no network has a video.
    static constexpr const char* kNoVideo = N_("Sorry,No Video Available");

    void start() override;
    void onDestroy() override;

    /// The entry point of every requester.
    void CallRewardedAd();
    void InternetResponce(bool resp, int p);
    /// A, B, C.
    void CallRewardedAdVistra();
    /// B only.
    void CallOrvaneeRewarded();
    /// B, D, C, A.
    void CallRewardedAdPerOrvanee();
    /// C, B, A.
    void CallRewardedAdPerPellow();
    void CallToRewardedAd() { CallRewardedAdPerOrvanee(); }
};
