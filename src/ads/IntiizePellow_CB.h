#pragma once
// Network C's wrapper: its SDK reports through text events, which arrive here as the message
// "onPellowEvent" on the wrapper's object.
#include <string>

#include "platform/component.h"
#include "platform/type_registry.h"

class IntiizePellow_CB : public eng::Component {
    ENG_COMPONENT(IntiizePellow_CB)
  public:
    static eng::CompRef<IntiizePellow_CB> instance;
    /// The player closed the last rewarded video early.
    static bool isEarly;
    /// The message the SDK's text events arrive as.
    static constexpr const char* kEventMethod = "onPellowEvent";
    bool IsInitialized = false;

    void awake() override;
    void onDestroy() override;

    /// Key, start, a rewarded video, this object as receiver, an interstitial; a failure is
    /// logged and leaves the network uninitialised.
    void Initialize();
    bool HasInterstitalAd();
    void ShowInterstitialAd();
    void LoadInterstitialAd();
    bool HasRewardedAd();
    void ShowRewardedAd();
    void LoadRewardedAd();
    /// One event text of the SDK.
    void onPellowEvent(std::string text);
};
