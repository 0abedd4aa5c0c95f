/*
 * Drives network C and interprets the text events it sends back. The two Has methods report
 * readiness and, on a miss, also request a load; the Show methods pass straight to the SDK.
 * Results arrive in onPellowEvent, which searches the text for keywords, tells AdListeners and
 * requests the next ad. The static isEarly carries an early close over to the reward event that
 * follows it.
 */
#include "ads/IntiizePellow_CB.h"

#include <charconv>
#include <vector>

#include "ads/AdListeners.h"
#include "ads/AssignAdIds_CB.h"
#include "platform/ads/ad_networks.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/run_state.h"

namespace {
eng::ads::PellowSdk& sdk() {
    return eng::Engine::current().ads().c();
}

std::vector<std::string> split(const std::string& s, char sep) {
    // Starts with one empty field, so an empty text gives one field and "a||b" gives three with an
    // empty middle.
    std::vector<std::string> out(1);
    for (char ch : s)
        if (ch == sep)
            out.emplace_back();
        else
            out.back() += ch;
    return out;
}

// A reward text needs three fields and a decimal amount in the second.
bool wellFormedReward(const std::string& text) {
    auto f = split(text, '|');
    if (f.size() < 3 || f[1].empty()) return false;
    double amount = 0;
    auto [end, ec] = std::from_chars(f[1].data(), f[1].data() + f[1].size(), amount);
    // The whole field must be a number: "X|5|coins" passes, while "X|5x|coins" fails because
    // parsing stops before the end.
    return ec == std::errc() && end == f[1].data() + f[1].size();
}
} // namespace

eng::CompRef<IntiizePellow_CB> IntiizePellow_CB::instance;
bool IntiizePellow_CB::isEarly = false;

void IntiizePellow_CB::awake() {
    instance = this;
}

void IntiizePellow_CB::onDestroy() {
    if (instance.get() == this) instance = {};
}

void IntiizePellow_CB::Initialize() {
    try {
        isEarly = false;
        // The key has to be set before the SDK is started.
        sdk().setSdkKey(AssignAdIds_CB::_pellowid);
        sdk().initialize();
        sdk().loadRewarded();
        // The SDK is given the object's name and a method name, not a pointer, so events reach
        // this object by its name.
        sdk().setEventReceiver(object().name(), kEventMethod);
        sdk().preloadInterstitial();
        // Set last, so when the first attempt throws, both Has methods go on answering false.
        IsInitialized = true;
    } catch (const std::exception& e) {
        eng::log::info(e.what());
    }
}

bool IntiizePellow_CB::HasInterstitalAd() {
    if (!IsInitialized) return false;
    if (sdk().isInterstitialReady()) return true;
    // The miss itself starts a load, so a later call can succeed.
    sdk().preloadInterstitial();
    return false;
}

void IntiizePellow_CB::ShowInterstitialAd() {
    // No readiness check here: callers ask HasInterstitalAd first.
    sdk().showInterstitial();
}

void IntiizePellow_CB::LoadInterstitialAd() {
    sdk().preloadInterstitial();
}

bool IntiizePellow_CB::HasRewardedAd() {
    if (!IsInitialized) return false;
    if (sdk().isRewardedReady()) return true;
    // As with interstitials, asking too early starts the load.
    sdk().loadRewarded();
    return false;
}

void IntiizePellow_CB::ShowRewardedAd() {
    sdk().showRewarded();
}

void IntiizePellow_CB::LoadRewardedAd() {
    sdk().loadRewarded();
}

void IntiizePellow_CB::onPellowEvent(std::string text) {
    // Resumes the sound on every event, whatever its text.
    eng::Engine::current().setAudioPaused(false);
    // Comes before the reward test, which depends on it. After "USERCLOSEDEARLY", an event
    // "REWARDAPPROVEDINFO|5|coins" loads the next video and clears the flag but reports no reward;
    // without the early close it reports one.
    if (text.find("USERCLOSEDEARLY") != std::string::npos) isEarly = true;
    if (text.find("REWARDAPPROVEDINFO") != std::string::npos) {
        // A malformed reward text is dropped whole: no reward, no load, and isEarly stays as it
        // was.
        if (wellFormedReward(text)) {
            sdk().loadRewarded();
            if (!isEarly) AdListeners::rewardedWatched();
            isEarly = false;
        }
    } else if (text.find("VIDEOSTOPPED") != std::string::npos ||
               text.find("LOADFAILED") != std::string::npos) {
        AdListeners::rewardedFailed();
    }
    if (text.find("HIDDENINTER") != std::string::npos) {
        // The listeners hear of the closed interstitial before the next one is requested.
        AdListeners::interstitialWatched();
        sdk().preloadInterstitial();
    }
    // An exact match, unlike the searches above: a longer text that contains LOADFAILED reports a
    // failure but starts no reload.
    if (text == "LOADFAILED") sdk().loadRewarded();
}

ENG_REGISTER(IntiizePellow_CB) {
    t.field("IsInitialized", &IntiizePellow_CB::IsInitialized)
        .staticField("isEarly", &IntiizePellow_CB::isEarly)
        .method("ShowInterstitialAd", &IntiizePellow_CB::ShowInterstitialAd)
        .method("LoadInterstitialAd", &IntiizePellow_CB::LoadInterstitialAd)
        .method("ShowRewardedAd", &IntiizePellow_CB::ShowRewardedAd)
        .method("LoadRewardedAd", &IntiizePellow_CB::LoadRewardedAd)
        .method(IntiizePellow_CB::kEventMethod, &IntiizePellow_CB::onPellowEvent);
    eng::addRunReset([] {
        IntiizePellow_CB::instance = {};
        // A flag left set would withhold the first reward of the next run.
        IntiizePellow_CB::isEarly = false;
    });
}
