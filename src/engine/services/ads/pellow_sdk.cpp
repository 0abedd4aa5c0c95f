/*
 * Simulates a network that reports to the game by text message, sent to one method of one named
 * object. There is a single interstitial and a single rewarded ad, each with its own state, moved
 * by the load and show calls, the simulator's timers and fill changes. Loads are ignored until
 * initialize() has succeeded, which needs the key to be set first.
 */
#include "eng/services/ads/pellow_sdk.h"

#include <stdexcept>

#include "eng/core/log.h"
#include "eng/core/world.h"

namespace eng::ads {

PellowSdk::PellowSdk(AdSimulator& sim) : sim_(sim) {
    sim_.onFillChanged([this](AdKind k, bool on) {
        State& s = k == AdKind::Rewarded ? rewarded_ : inter_;
        if (k == AdKind::Banner) return;
        // A load in progress is completed early; its timer later sees a state other than Loading
        // and returns.
        if (on && (s == State::NoFill || s == State::Loading)) loaded(k);
        if (!on && s == State::Loaded) s = State::Idle;
    });
}

void PellowSdk::initialize() {
    if (key_.empty()) throw std::runtime_error("network C: the SDK key is not set");
    initialized_ = true;
    log::info("ADS: network C initialised");
}

void PellowSdk::setEventReceiver(const std::string& objectName, const std::string& method) {
    receiver_ = objectName;
    method_ = method;
}

void PellowSdk::emit(const std::string& text) {
    // The receiver and method are read at delivery, so changing them redirects messages already
    // queued. Messages posted one after another arrive in that order, and one is dropped if no
    // object has the name.
    sim_.later(0, [this, text] {
        if (receiver_.empty()) return;
        if (Object* o = tryFind(receiver_)) o->sendMessage(method_, text);
    });
}

void PellowSdk::loaded(AdKind k) {
    (k == AdKind::Rewarded ? rewarded_ : inter_) = State::Loaded;
    emit(k == AdKind::Rewarded ? "LOADED" : "LOADEDINTER");
}

void PellowSdk::preloadInterstitial() {
    if (!initialized_ || inter_ == State::Loading || inter_ == State::Showing) return;
    // Sends the loaded message again without a new request or delay, so a caller waiting for it
    // still gets an answer.
    if (inter_ == State::Loaded) return loaded(AdKind::Interstitial);
    inter_ = State::Loading;
    sim_.noteRequest(AdKind::Interstitial, "interstitial", childDirected_);
    sim_.later(sim_.settings().loadSeconds, [this] {
        if (inter_ != State::Loading) return;
        if (sim_.fill(AdKind::Interstitial)) return loaded(AdKind::Interstitial);
        inter_ = State::NoFill;
        emit("LOADINTERFAILED");
    });
}

void PellowSdk::showInterstitial() {
    if (inter_ != State::Loaded) return;
    // Changed before present(), so a second show or a preload during the ad is ignored.
    inter_ = State::Showing;
    emit("SHOWNINTER");
    sim_.present(AdKind::Interstitial, [this](ShowEnd) {
        inter_ = State::Idle;
        emit("HIDDENINTER");
    });
}

void PellowSdk::loadRewarded() {
    if (!initialized_ || rewarded_ == State::Loading || rewarded_ == State::Showing) return;
    if (rewarded_ == State::Loaded) return loaded(AdKind::Rewarded);
    rewarded_ = State::Loading;
    sim_.noteRequest(AdKind::Rewarded, "rewarded", childDirected_);
    sim_.later(sim_.settings().loadSeconds, [this] {
        if (rewarded_ != State::Loading) return;
        if (sim_.fill(AdKind::Rewarded)) return loaded(AdKind::Rewarded);
        rewarded_ = State::NoFill;
        emit("LOADFAILED");
    });
}

void PellowSdk::showRewarded() {
    if (rewarded_ != State::Loaded) return;
    rewarded_ = State::Showing;
    emit("SHOWN");
    sim_.present(AdKind::Rewarded, [this](ShowEnd how) {
        rewarded_ = State::Idle;
        // With amount 5 and name "coins" the text is "REWARDAPPROVEDINFO|5|coins".
        std::string reward = "REWARDAPPROVEDINFO|" + std::to_string(sim_.settings().rewardAmount) +
                             "|" + sim_.settings().rewardName;
        switch (how) {
        case ShowEnd::Completed:
            emit(reward);
            emit("HIDDEN");
            break;
        case ShowEnd::ClosedEarly:
        case ShowEnd::Skipped:
            // The network approves the reward even so; the early close tells the game not to.
            emit("USERCLOSEDEARLY");
            emit(reward);
            emit("HIDDEN");
            break;
        case ShowEnd::Failed:
            // This ends the sequence for a failed video; HIDDEN is not sent.
            emit("VIDEOSTOPPED");
            break;
        }
    });
}

void PellowSdk::showBanner(bool bottom) {
    if (!initialized_) return;
    // Banners have no load step here, so each show is counted as the request.
    sim_.noteRequest(AdKind::Banner, "banner", childDirected_);
    sim_.showBanner({480, 56}, !bottom);
}

void PellowSdk::hideBanner() {
    sim_.hideBanner();
}

} // namespace eng::ads
