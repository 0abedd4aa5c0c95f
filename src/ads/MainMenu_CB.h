#pragma once
// The network C demo screen: it talks to the network's SDK directly and shows each event in a
// status label.
#include <string>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class MainMenu_CB : public eng::Component {
    ENG_COMPONENT(MainMenu_CB)
  public:
    eng::ObjRef RewardedVideoButtonTitle, StatusText; ///< found by name when the scene starts
    bool IsPreloadingRewardedVideo = false;
    std::string SdkKey; ///< the screen's own network C key (a setting)

    void start() override;
    void Log(std::string message);
    void ShowInterstitial();
    void PreloadOrShowRewardedInterstitial();
    void ShowBanner();
    /// The SDK's text events.
    void onPellowEvent(std::string text);

  private:
    void title(const std::string& text);
};
