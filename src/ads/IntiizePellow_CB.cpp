/*
 * Drives one ad network whose SDK answers in text events. Initialize starts it and names this
 * object as the receiver; from then on the Has methods poll readiness, the Show methods note that
 * a show was asked for, and onPellowEvent reads each text to restore the sound, inform AdListeners
 * and load the next ad. The two show flags link these steps: they are raised just before a show
 * and lowered by the event that ends it.
 */
#include "ads/IntiizePellow_CB.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "ads/AdListeners.h"
#include "ads/AssignAdIds_CB.h"
#include "eng/core/log.h"
#include "eng/core/run_state.h"
#include "eng/services/ads/ad_networks.h"
#include "eng/services/engine.h"

namespace {
eng::ads::PellowSdk& sdk() {
    return eng::Engine::current().ads().c();
}

// Empty fields are kept and the result has at least one entry: "A||B" gives "A", "" and "B", and
// an empty text gives one empty field.
std::vector<std::string> split(const std::string& s, char sep) {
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
    // from_chars stops at the first character it cannot use, so the end is compared too: "10"
    // passes, while "10x" parses as 10 but stops one short and is rejected.
    auto [end, ec] = std::from_chars(f[1].data(), f[1].data() + f[1].size(), amount);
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

// IsInitialized is set last, so a throw on a first start skips it and the Has methods go on
// answering false. The key and the child-directed flag are set before initialize.
void IntiizePellow_CB::Initialize() {
    try {
        isEarly = false;
        sdk().setSdkKey(AssignAdIds_CB::_pellowid);
        sdk().setChildDirected(AssignAdIds_CB::instance->IsForFamily);
        sdk().initialize();
        sdk().loadRewarded();
        sdk().setEventReceiver(object().name(), kEventMethod);
        sdk().preloadInterstitial();
        IsInitialized = true;
    } catch (const std::exception& e) {
        eng::log::info(e.what());
    }
}

// A query with a side effect: when the SDK is initialised but nothing is ready, it also starts a
// preload, so a later call can succeed.
bool IntiizePellow_CB::HasInterstitalAd() {
    if (!IsInitialized) return false;
    if (sdk().isInterstitialReady()) return true;
    sdk().preloadInterstitial();
    return false;
}

void IntiizePellow_CB::ShowInterstitialAd() {
    if (!sdk().isInterstitialReady()) return;
    // Raised before the call, so an event sent from inside showInterstitial already finds it set.
    interShowAsked_ = true;
    sdk().showInterstitial();
}

void IntiizePellow_CB::LoadInterstitialAd() {
    sdk().preloadInterstitial();
}

bool IntiizePellow_CB::HasRewardedAd() {
    if (!IsInitialized) return false;
    if (sdk().isRewardedReady()) return true;
    sdk().loadRewarded();
    return false;
}

void IntiizePellow_CB::ShowRewardedAd() {
    if (!sdk().isRewardedReady()) return;
    rewardedShowAsked_ = true;
    sdk().showRewarded();
}

void IntiizePellow_CB::LoadRewardedAd() {
    sdk().loadRewarded();
}

eng::Routine IntiizePellow_CB::ReloadRewarded(double seconds) {
    co_await eng::waitRealtime(static_cast<float>(seconds));
    sdk().loadRewarded();
}

void IntiizePellow_CB::onPellowEvent(std::string text) {
    auto has = [&](const char* what) { return text.find(what) != std::string::npos; };
    // The end of a show of ours: the SDK paused the sound for it. Any other event (a load in the
    // background) must not bring the sound back under another network's ad or the pause menu.
    bool rewardedEnded = rewardedShowAsked_ && (text == "HIDDEN" || has("VIDEOSTOPPED"));
    // "HIDDENINTER" contains "HIDDEN", which is why the rewarded test above compares the whole
    // text: a closing interstitial must not end a rewarded show.
    bool interEnded = interShowAsked_ && has("HIDDENINTER");
    if ((rewardedEnded || interEnded) && !eng::Engine::current().overlay().modal())
        eng::Engine::current().setAudioPaused(false);
    if (has("USERCLOSEDEARLY")) isEarly = true;
    if (text.find("REWARDAPPROVEDINFO") != std::string::npos) {
        if (wellFormedReward(text)) {
            sdk().loadRewarded();
            if (!isEarly) AdListeners::rewardedWatched();
            isEarly = false;
        }
    } else if (has("VIDEOSTOPPED") || has("LOADFAILED")) {
        // A load in the background failing is nobody's news; a video shown on request is.
        if (rewardedShowAsked_) AdListeners::rewardedFailed();
        rewardedShowAsked_ = false;
    }
    // Needed for "HIDDEN", which no branch above handles. Both results were worked out at the top
    // because the flags change on the way down.
    if (rewardedEnded) rewardedShowAsked_ = false;
    if (has("HIDDENINTER")) {
        interShowAsked_ = false;
        AdListeners::interstitialWatched();
        sdk().preloadInterstitial();
    }
    if (text == "LOADED") reloadSeconds_ = 0;
    // Successive failures wait 2, 4, 8, 16, 32, 64 and then 120 seconds, as 128 is over the limit.
    // A "LOADED" sets the wait to 0, and the next failure starts at 2 again.
    if (text == "LOADFAILED") {
        // With no fill the network would fail again at once, every second: wait longer each time.
        reloadSeconds_ = reloadSeconds_ == 0 ? kFirstReloadSeconds
                                             : std::min(kMaxReloadSeconds, reloadSeconds_ * 2);
        // Drops a reload that is still waiting, so that two failures do not leave two requests
        // pending.
        stopRoutine(Routines::ReloadRewarded);
        startRoutine(ReloadRewarded(reloadSeconds_), Routines::ReloadRewarded);
    }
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
        IntiizePellow_CB::isEarly = false;
    });
}
