#pragma once
// Network C's wrapper: its SDK reports through text events, which arrive here as the message
// "onPellowEvent" on the wrapper's object.
#include <string>

#include "eng/core/component.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"

class IntiizePellow_CB : public eng::Component {
    ENG_COMPONENT(IntiizePellow_CB)
  public:
    static eng::CompRef<IntiizePellow_CB> instance;
    /// The player closed the last rewarded video early.
    static bool isEarly;
    /// The message the SDK's text events arrive as.
    static constexpr const char* kEventMethod = "onPellowEvent";
    struct Routines {
        static constexpr std::string_view ReloadRewarded = "ReloadRewarded";
    };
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
    /// Waits, then asks for a new rewarded video after a failed load.
    eng::Routine ReloadRewarded(double seconds);

    /// The wait before the first reload after a failed load, doubled after each further failure
    /// up to kMaxReloadSeconds and reset by a load that succeeds.
    static constexpr double kFirstReloadSeconds = 2, kMaxReloadSeconds = 120;

  private:
    double reloadSeconds_ = 0;
    // The game asked this network to show a rewarded video that has not ended yet: only then is a
    // failure the requester's news, and only then may the network's events put the sound back.
    bool rewardedShowAsked_ = false, interShowAsked_ = false;
};
