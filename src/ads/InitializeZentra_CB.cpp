/*
 * Connects one mediation SDK to the game: it passes show and load requests on to the SDK and turns
 * two of the SDK's events into the outcome calls of AdListeners. The handlers are attached while
 * the component is enabled, separately from Initialize, which starts the SDK and asks for the
 * first interstitial. Each closed interstitial leads to the next load, while rewarded videos are
 * not loaded from here.
 */
#include "ads/InitializeZentra_CB.h"

#include "ads/AdListeners.h"
#include "ads/AssignAdIds_CB.h"
#include "eng/core/log.h"
#include "eng/core/run_state.h"
#include "eng/services/ads/ad_networks.h"
#include "eng/services/engine.h"

namespace {
eng::ads::ZentraSdk& sdk() {
    return eng::Engine::current().ads().d();
}

void line(const std::string& s) {
    eng::log::info(s);
}

// With "InterstitialAdLoadFailedEvent", 7 and "no fill" this gives "InterstitialAdLoadFailedEvent
// code: 7 description: no fill".
std::string failure(const char* what, int code, const std::string& description) {
    return std::string(what) + " code: " + std::to_string(code) + " description: " + description;
}
} // namespace

eng::CompRef<InitializeZentra_CB> InitializeZentra_CB::instance;

void InitializeZentra_CB::awake() {
    instance = this;
}

void InitializeZentra_CB::onEnable() {
    eng::ads::ZentraEvents e;
    // onDisable removes the handlers by this same handle, so the two must match.
    e.owner = handle();
    e.rewardedAvailabilityChanged = [](bool available) {
        line(std::string("RewardedVideoAvailabilityChangedEvent: ") +
             (available ? "true" : "false"));
    };
    e.rewardedOpened = [] { line("RewardedVideoAdOpenedEvent"); };
    e.rewardedClosed = [] { line("RewardedVideoAdClosedEvent"); };
    e.rewardedStarted = [] { line("RewardedVideoAdStartedEvent"); };
    e.rewardedEnded = [] { line("RewardedVideoAdEndedEvent"); };
    // The reward is reported on this event and not on the closed or ended ones, which just log.
    e.rewarded = [](const std::string&, int amount, const std::string& reward) {
        line("RewardedVideoAdRewardedEvent: " + std::to_string(amount) + " " + reward);
        AdListeners::rewardedWatched();
    };
    e.rewardedShowFailed = [](int code, const std::string& d) {
        line(failure("RewardedVideoAdShowFailedEvent", code, d));
    };
    e.rewardedClicked = [](const std::string&) { line("RewardedVideoAdClickedEvent"); };
    e.interstitialReady = [] { line("InterstitialAdReadyEvent"); };
    e.interstitialLoadFailed = [](int code, const std::string& d) {
        line(failure("InterstitialAdLoadFailedEvent", code, d));
    };
    e.interstitialShowSucceeded = [] { line("InterstitialAdShowSucceededEvent"); };
    e.interstitialShowFailed = [](int code, const std::string& d) {
        line(failure("InterstitialAdShowFailedEvent", code, d));
    };
    e.interstitialClicked = [] { line("InterstitialAdClickedEvent"); };
    e.interstitialOpened = [] { line("InterstitialAdOpenedEvent"); };
    // Holds a component reference instead of a bare this and resolves it after the listeners have
    // run: if the component no longer exists by then, the reload is skipped.
    e.interstitialClosed = [self = eng::CompRef<InitializeZentra_CB>(this)] {
        AdListeners::interstitialWatched();
        if (auto* w = self.get()) w->LoadZentraInter();
        line("InterstitialAdClosedEvent");
    };
    sdk().addEvents(std::move(e));
}

void InitializeZentra_CB::onDisable() {
    sdk().removeEvents(handle());
}

void InitializeZentra_CB::onDestroy() {
    // Another instance may have taken the slot in its awake since, and its entry must survive this
    // one's end.
    if (instance.get() == this) instance = {};
}

// Needs AssignAdIds_CB::instance to be set, as it is dereferenced here. The child-directed value
// goes in before init so that the SDK has it when it starts.
void InitializeZentra_CB::Initialize() {
    sdk().validateIntegration();
    sdk().setMetaData("is_child_directed",
                      AssignAdIds_CB::instance->IsForFamily ? "true" : "false");
    sdk().init(AssignAdIds_CB::instance->zentraID);
    LoadZentraInter();
}

bool InitializeZentra_CB::HasZentraInter() {
    return sdk().isInterstitialReady();
}

bool InitializeZentra_CB::HasZentraRewarded() {
    return sdk().isRewardedVideoAvailable();
}

// When nothing is ready this logs and returns: no load is started and no listener is told.
void InitializeZentra_CB::ShowZentraInter() {
    if (!sdk().isInterstitialReady()) {
        line("Zentra interstitial is not ready");
        return;
    }
    sdk().showInterstitial();
}

void InitializeZentra_CB::ShowZentraRewarded() {
    if (!sdk().isRewardedVideoAvailable()) {
        line("Zentra rewarded video is not available");
        return;
    }
    sdk().showRewardedVideo();
}

void InitializeZentra_CB::LoadZentraInter() {
    sdk().loadInterstitial();
}

ENG_REGISTER(InitializeZentra_CB) {
    t.method("ShowZentraInter", &InitializeZentra_CB::ShowZentraInter)
        .method("ShowZentraRewarded", &InitializeZentra_CB::ShowZentraRewarded)
        .method("LoadZentraInter", &InitializeZentra_CB::LoadZentraInter);
    eng::addRunReset([] { InitializeZentra_CB::instance = {}; });
}
