#pragma once
// Network A's SDK, shaped like a video-ad SDK with placements: initialise with a game id, load a
// placement, ask whether it is ready, show it; a listener hears ready, start, finish (with a
// result) and errors on later frames. Placements map to ad kinds through the configuration
// ("ads.sim.A.placements", default: "video" interstitial, "rewardedVideo" rewarded,
// "bannerPlacement" banner).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "eng/core/handle.h"
#include "eng/services/ads/ad_simulator.h"

namespace eng::ads {

enum class FinishState { Failed, Skipped, Completed };

struct VistraListener {
    Handle owner; ///< events stop when it is gone
    std::function<void(const std::string&placement)> ready, start;
    std::function<void(const std::string& placement, FinishState)> finish;
    std::function<void(const std::string& message)> error;
};

class VistraSdk {
  public:
    explicit VistraSdk(AdSimulator& sim);
    void addListener(VistraListener l);
    void removeListener(Handle owner);
    void initialize(const std::string& gameId, bool testMode);
    bool isInitialized() const { return initialized_; }
    bool testMode() const { return testMode_; }
    const std::string& gameId() const { return gameId_; }
    /// The privacy metadata every later load carries: the audience is child-directed.
    void setChildDirected(bool on) { childDirected_ = on; }
    void load(const std::string& placement);
    bool isReady(const std::string& placement) const;
    void show(const std::string& placement);

    enum class BannerPosition { TopCenter, BottomCenter };
    void setBannerPosition(BannerPosition p) { bannerPos_ = p; }
    void showBanner(const std::string& placement);
    void hideBanner();

  private:
    enum class State { Idle, Loading, Loaded, NoFill };
    AdKind kindOf(const std::string& placement) const;
    void each(const std::function<void(const VistraListener&)>& fn);
    void becomeReady(const std::string& placement);

    AdSimulator& sim_;
    std::vector<VistraListener> listeners_;
    std::map<std::string, State> state_;
    std::map<std::string, AdKind> kinds_;
    BannerPosition bannerPos_ = BannerPosition::BottomCenter;
    std::string gameId_;
    bool initialized_ = false, testMode_ = false, childDirected_ = false;
};

} // namespace eng::ads
