#pragma once
// A rewarded-video requester on a button or pop-up: registers its object as the rewarded
// listener and asks the coordinator, directly or from a confirmation pop-up. Its action lists
// (pairs of a target and "Method" or "Method:INT") run on the outcome.
#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class RewardVideoAdCaller_CB : public eng::Component {
    ENG_COMPONENT(RewardVideoAdCaller_CB)
  public:
    bool showPopup = false;
    eng::ObjRef confirmationPopup;
    int RewardInteger = 0; ///< 0: none chosen
    std::vector<eng::ObjRef> OnWatchVideoSuccess, OnWatchVideoFailed;
    std::vector<std::string> OnWatchVideoSuccessMethods, OnWatchVideoFailedMethods;

    void CallRewardedVideo();
    void CallRewardedVideoPellow();
    void VideoWatches();
    void RewardedVideoFailed();

  private:
    bool request();
};
