#pragma once
// Coins for a watched rewarded video: the seam between the coin economy and the ads.
//
// The control's tap calls `requestVideo`, which asks the object's rewarded-video requester
// (the ads' `RewardVideoAdCaller_CB` on the same object) with the message "CallRewardedVideo".
// The requester registers this object as the rewarded listener, so the outcome comes back here
// as "VideoWatches" (the reward was earned: the coins are granted through the scene's
// ShopManager) or "RewardedVideoFailed" (nothing is granted). The requester's own success
// actions must stay empty for such a control, or the coins would be granted twice.
// Without a requester on the object no video can be shown: the request is logged and treated
// as a failed video.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class VideoCoins : public eng::Component {
    ENG_COMPONENT(VideoCoins)
  public:
    int amount = 0;              ///< coins per watched video; 0 = this scene's earned coins again
    bool hideWhenGranted = true; ///< one grant per showing of the control

    /// Bound to the control: asks for a rewarded video.
    void requestVideo();
    /// The video was watched to the end: grants the coins.
    void VideoWatches();
    /// No reward this time.
    void RewardedVideoFailed();

    int grants = 0; ///< rewards granted by this control (for checks)
};
