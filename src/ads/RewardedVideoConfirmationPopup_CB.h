#pragma once
// The confirmation pop-up before a rewarded video: hides itself when it first starts (so the
// scene keeps it active), and its confirm button asks the coordinator for the video.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class WatchRewardedVideoAd_CB;

class RewardedVideoConfirmationPopup_CB : public eng::Component {
    ENG_COMPONENT(RewardedVideoConfirmationPopup_CB)
  public:
    eng::CompRef<WatchRewardedVideoAd_CB> watchVideoScript; ///< found in the scene when unset

    void start() override;
    void ShowRewardedAd();
};
