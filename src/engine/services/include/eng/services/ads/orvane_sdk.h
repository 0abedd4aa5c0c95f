#pragma once
// Network B's SDK, shaped like a mobile-ads SDK of ad objects: initialise with a completion
// callback; banner views and interstitials are created per unit id, loaded with a request (which
// may be tagged child-directed) and shown; one rewarded-video object is loaded and shown again and
// again. Each object's events arrive on later frames to handlers held for an owner.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "eng/core/handle.h"
#include "eng/services/ads/ad_simulator.h"

namespace eng::ads {

struct AdRequest {
    bool childDirected = false; ///< the request is for a child-directed audience
};

enum class BannerSize { Standard, IABFull, Smart };
/// Where a banner sits (the values a scene stores).
enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

struct OrvaneAdEvents {
    Handle owner;
    std::function<void()> loaded, opened, closed, leavingApplication;
    std::function<void(const std::string& message)> failedToLoad;
};

struct OrvaneRewardedEvents {
    Handle owner;
    std::function<void()> loaded, opened, started, closed, leftApplication;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void(double amount, const std::string& type)> rewarded;
};

class OrvaneSdk {
  public:
    explicit OrvaneSdk(AdSimulator& sim);
    /// Starts the SDK; `done` runs on a later frame.
    void initialize(const std::string& appId, std::function<void()> done);
    bool initialized() const { return initialized_; }

    int createBanner(const std::string& unitId, BannerSize size, AdPosition position);
    void setBannerEvents(int banner, OrvaneAdEvents events);
    void loadBanner(int banner, const AdRequest& request);
    void showBanner(int banner);
    void hideBanner(int banner);
    void destroyBanner(int banner);
    /// "shown", "hidden" or "none": the newest live banner.
    std::string bannerState() const;

    int createInterstitial(const std::string& unitId);
    void setInterstitialEvents(int ad, OrvaneAdEvents events);
    void loadInterstitial(int ad, const AdRequest& request);
    bool interstitialLoaded(int ad) const;
    void showInterstitial(int ad);
    void destroyInterstitial(int ad);

    /// Handlers of the one rewarded-video object; adding again adds a second set.
    void addRewardedEvents(OrvaneRewardedEvents events);
    void loadRewarded(const AdRequest& request, const std::string& unitId);
    bool rewardedLoaded() const { return rewarded_.state == State::Loaded; }
    void showRewarded();

    /// Every request made, newest last (checks of the child-directed tag).
    struct Sent {
        AdKind kind;
        std::string unitId;
        AdRequest request;
    };
    std::vector<Sent> requests;

  private:
    enum class State { Idle, Loading, Loaded, NoFill, Showing };
    struct Ad {
        AdKind kind = AdKind::Interstitial;
        std::string unitId;
        State state = State::Idle;
        OrvaneAdEvents events;
        BannerSize size = BannerSize::Smart;
        AdPosition position = AdPosition::Bottom;
        bool visible = true;
    };
    struct Rewarded {
        State state = State::Idle;
        std::string unitId;
    };
    Ad* ad(int id);
    void fire(int id, const std::function<void(const OrvaneAdEvents&)>& fn);
    void fireRewarded(const std::function<void(const OrvaneRewardedEvents&)>& fn);
    void loadAd(int id, const AdRequest& request);
    void becomeLoaded(int id);
    void rewardedLoadedNow();
    void drawBanner(int id);

    AdSimulator& sim_;
    std::map<int, Ad> ads_;
    Rewarded rewarded_;
    std::vector<OrvaneRewardedEvents> rewardedEvents_;
    int nextId_ = 1;
    bool initialized_ = false;
};

} // namespace eng::ads
