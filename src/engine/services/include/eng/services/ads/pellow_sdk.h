#pragma once
// Network C's SDK, which reports everything as text events sent by method name to a receiver
// object named by the game: "LOADED" / "LOADFAILED" (rewarded), "LOADEDINTER" /
// "LOADINTERFAILED", "SHOWNINTER" / "HIDDENINTER", "SHOWN", "USERCLOSEDEARLY", "VIDEOSTOPPED",
// "REWARDAPPROVEDINFO|AMOUNT|NAME", "HIDDEN". Events arrive on later frames.
#include <string>

#include "eng/services/ads/ad_simulator.h"

namespace eng::ads {

class PellowSdk {
  public:
    explicit PellowSdk(AdSimulator& sim);
    void setSdkKey(const std::string& key) { key_ = key; }
    /// Throws std::runtime_error without an SDK key.
    void initialize();
    bool initialized() const { return initialized_; }
    /// Events go to the active object with that name, as message `method` with the text.
    void setEventReceiver(const std::string& objectName, const std::string& method);
    /// Marks the user as under age: every later request carries it.
    void setChildDirected(bool on) { childDirected_ = on; }
    /// The user a real network names in its server's reward calls; the simulator pays on the
    /// device, so it only keeps the name.
    void setRewardedUserName(const std::string& name) { userName_ = name; }

    void preloadInterstitial();
    bool isInterstitialReady() const { return inter_ == State::Loaded; }
    void showInterstitial();
    void loadRewarded();
    bool isRewardedReady() const { return rewarded_ == State::Loaded; }
    void showRewarded();
    void showBanner(bool bottom);
    void hideBanner();

    /// Sends a raw event text to the receiver on the next frame (also the driver's `adevent`).
    void emit(const std::string& text);

  private:
    enum class State { Idle, Loading, Loaded, NoFill, Showing };
    void loaded(AdKind k);
    AdSimulator& sim_;
    std::string key_, receiver_, method_, userName_;
    State inter_ = State::Idle, rewarded_ = State::Idle;
    bool initialized_ = false, childDirected_ = false;
};

} // namespace eng::ads
