#pragma once
// Network D's SDK, shaped like a mediation SDK: initialise with an app key; interstitials are
// loaded and shown on request, rewarded videos load by themselves and report availability.
// Fifteen events (eight of rewarded video, seven of interstitials) reach handler sets held for
// an owner, on later frames.
#include <functional>
#include <string>
#include <vector>

#include "eng/core/handle.h"
#include "eng/services/ads/ad_simulator.h"

namespace eng::ads {

struct ZentraEvents {
    Handle owner;
    // Rewarded video.
    std::function<void(bool available)> rewardedAvailabilityChanged;
    std::function<void()> rewardedOpened, rewardedClosed, rewardedStarted, rewardedEnded;
    std::function<void(const std::string& placement, int amount, const std::string& reward)>
        rewarded;
    std::function<void(int code, const std::string& description)> rewardedShowFailed;
    std::function<void(const std::string& placement)> rewardedClicked;
    // Interstitial.
    std::function<void()> interstitialReady, interstitialShowSucceeded, interstitialClicked,
        interstitialOpened, interstitialClosed;
    std::function<void(int code, const std::string&description)> interstitialLoadFailed,
        interstitialShowFailed;
};

class ZentraSdk {
  public:
    explicit ZentraSdk(AdSimulator& sim);
    void validateIntegration();
    /// Metadata for every network behind the mediation; "is_child_directed" = "true" tags every
    /// later request child-directed.
    void setMetaData(const std::string& key, const std::string& value);
    void init(const std::string& appKey);
    bool initialized() const { return initialized_; }
    /// Handler sets stay until their owner is gone or removed.
    void addEvents(ZentraEvents events);
    void removeEvents(Handle owner);

    bool isInterstitialReady() const { return inter_ == State::Loaded; }
    void loadInterstitial();
    void showInterstitial();
    bool isRewardedVideoAvailable() const { return rewarded_ == State::Loaded; }
    void showRewardedVideo();

  private:
    enum class State { Idle, Loading, Loaded, NoFill, Showing };
    void each(const std::function<void(const ZentraEvents&)>& fn);
    void fetchRewarded();
    void rewardedAvailable(bool on);
    AdSimulator& sim_;
    std::vector<ZentraEvents> events_;
    State inter_ = State::Idle, rewarded_ = State::Idle;
    bool initialized_ = false, childDirected_ = false;
};

} // namespace eng::ads
