/*
 * Runs the banner, interstitial and rewarded video of one ad network. Initialize starts the SDK,
 * and its completion callback leads to initialized(), which starts the banner routine and requests
 * the first interstitial and rewarded video. Banner and interstitial are kept as static SDK
 * handles, so code that destroys one also replaces its handle or puts it back to 0. Outcomes leave
 * through AdListeners, and a closed interstitial or a granted reward triggers the next request.
 * IsInitialized gates the Has methods and RequestBanner.
 */
#include "ads/IntitializeOrvaneAds_CB.h"

#include "ads/AdListeners.h"
#include "ads/AssignAdIds_CB.h"
#include "eng/core/guard.h"
#include "eng/core/log.h"
#include "eng/core/run_state.h"
#include "eng/services/ads/ad_networks.h"
#include "eng/services/engine.h"

namespace {
constexpr const char* kBannerRoutine = "BannerRoutine";

eng::ads::OrvaneSdk& sdk() {
    return eng::Engine::current().ads().b();
}

// The events that only log, as banners and interstitials both report them.
eng::ads::OrvaneAdEvents loggedEvents(eng::Handle owner) {
    eng::ads::OrvaneAdEvents e;
    e.owner = owner;
    e.loaded = [] { eng::log::info("HandleAdLoaded event received"); };
    e.failedToLoad = [](const std::string& msg) {
        eng::log::info("HandleFailedToReceiveAd event received with message: " + msg);
    };
    e.opened = [] { eng::log::info("HandleAdOpened event received"); };
    e.closed = [] { eng::log::info("HandleAdClosed event received"); };
    e.leavingApplication = [] { eng::log::info("HandleAdLeavingApplication event received"); };
    return e;
}

// AssignAdIds_CB::instance must be set. The flag is read for each request, so a change applies
// from the next load on.
eng::ads::AdRequest request() {
    eng::ads::AdRequest r;
    r.childDirected = AssignAdIds_CB::instance->IsForFamily;
    return r;
}
} // namespace

eng::CompRef<IntitializeOrvaneAds_CB> IntitializeOrvaneAds_CB::_instance;
int IntitializeOrvaneAds_CB::bannerView = 0;
int IntitializeOrvaneAds_CB::interstitial = 0;
bool IntitializeOrvaneAds_CB::rewardBasedVideo = false;

void IntitializeOrvaneAds_CB::awake() {
    _instance = this;
}

void IntitializeOrvaneAds_CB::onDestroy() {
    if (_instance.get() == this) _instance = {};
}

void IntitializeOrvaneAds_CB::Initialize() {
    eng::CompRef<IntitializeOrvaneAds_CB> self(this);
    // The callback may come after this component is destroyed, hence the reference, which is
    // resolved when it arrives.
    sdk().initialize(AssignAdIds_CB::instance->orvaneAppID, [self] {
        if (IntitializeOrvaneAds_CB* w = self.get())
            eng::guarded([w] { w->initialized(); }, "IntitializeOrvaneAds_CB initialisation");
    });
}

void IntitializeOrvaneAds_CB::initialized() {
    // The routine waits a second before its first request, by which time IsInitialized below is
    // set; until then RequestBanner would return at once.
    startRoutine(kBannerRoutine);
    RequestOrvaneInterstitial();
    // Tells that initialisation was reached, not that a video is loaded: HasRewardedAvaiable asks
    // the SDK for that.
    rewardBasedVideo = true;
    // A second Initialize on this component leads here again. Adding the handlers twice could
    // report one reward twice, so the flag lets them be added once.
    if (!handlersRegistered_) {
        handlersRegistered_ = true;
        eng::ads::OrvaneRewardedEvents e;
        e.owner = handle();
        e.loaded = [] { eng::log::info("HandleRewardBasedVideoLoaded event received"); };
        e.failedToLoad = [](const std::string& msg) {
            AdListeners::rewardedFailed();
            eng::log::info("HandleRewardBasedVideoFailedToLoad event received with message: " +
                           msg);
        };
        e.opened = [] { eng::log::info("HandleRewardBasedVideoOpened event received"); };
        e.started = [] { eng::log::info("HandleRewardBasedVideoStarted event received"); };
        e.closed = [] {
            AdListeners::rewardedFailed();
            eng::log::info("HandleRewardBasedVideoClosed event received");
        };
        e.rewarded = [self = eng::CompRef<IntitializeOrvaneAds_CB>(this)](double amount,
                                                                          const std::string& type) {
            AdListeners::rewardedWatched();
            eng::log::info("HandleRewardBasedVideoRewarded event received for " +
                           AdListeners::amountText(amount) + " " + type);
            if (auto* w = self.get()) w->RequestRewardBasedVideo();
        };
        e.leftApplication = [] {
            eng::log::info("HandleRewardBasedVideoLeftApplication event received");
        };
        sdk().addRewardedEvents(std::move(e));
    }
    RequestRewardBasedVideo();
    IsInitialized = true;
}

eng::Routine IntitializeOrvaneAds_CB::BannerRoutine() {
    for (;;) {
        if (bannerView) co_return;
        co_await eng::wait(1);
        if (AssignAdIds_CB::bannersAllowed()) RequestBanner();
    }
}

void IntitializeOrvaneAds_CB::RequestBanner() {
    if (!IsInitialized || !AssignAdIds_CB::bannersAllowed()) return;
    try {
        AssignAdIds_CB& cfg = *AssignAdIds_CB::instance;
        auto size = cfg.bannerType == BannerType::Simple_Banner ? eng::ads::BannerSize::Standard
                    : cfg.bannerType == BannerType::IABBanner   ? eng::ads::BannerSize::IABFull
                                                                : eng::ads::BannerSize::Smart;
        int id = sdk().createBanner(cfg.orvaneBanner, size, cfg.adsPosition);
        eng::ads::OrvaneAdEvents e = loggedEvents(handle());
        // Handlers go in before the load so that its outcome finds them in place.
        sdk().setBannerEvents(id, std::move(e));
        sdk().loadBanner(id, request());
        sdk().showBanner(id);
        // Stored last: when a call above throws, bannerView keeps its value, and a BannerRoutine
        // still running tries again a second later.
        bannerView = id;
    } catch (const std::exception& e) {
        eng::log::info(std::string("Exception in requestion banner with msseage ") + e.what());
    }
}

void IntitializeOrvaneAds_CB::ShowBannerView() {
    sdk().showBanner(bannerView);
}

void IntitializeOrvaneAds_CB::HideBannerView() {
    sdk().hideBanner(bannerView);
}

void IntitializeOrvaneAds_CB::DestroyBannerView() {
    sdk().destroyBanner(bannerView);
    bannerView = 0;
}

void IntitializeOrvaneAds_CB::RequestOrvaneInterstitial() {
    // The slot holds one interstitial, so the former one is released before its handle is
    // overwritten.
    if (interstitial) sdk().destroyInterstitial(interstitial);
    interstitial = sdk().createInterstitial(AssignAdIds_CB::instance->orvaneInterstial);
    eng::ads::OrvaneAdEvents e = loggedEvents(handle());
    // Replaces the handler from loggedEvents, which is why the same log line is repeated at its
    // end. The handle is zeroed before the new request, as RequestOrvaneInterstitial destroys a
    // non-zero handle and would otherwise destroy this one twice.
    e.closed = [self = eng::CompRef<IntitializeOrvaneAds_CB>(this)] {
        AdListeners::interstitialWatched();
        if (interstitial) sdk().destroyInterstitial(interstitial);
        interstitial = 0;
        if (auto* w = self.get()) w->RequestOrvaneInterstitial();
        eng::log::info("HandleAdClosed event received");
    };
    sdk().setInterstitialEvents(interstitial, std::move(e));
    sdk().loadInterstitial(interstitial, request());
}

bool IntitializeOrvaneAds_CB::HasOrvaneInterstialAvaible() {
    if (!IsInitialized) return false;
    if (interstitial && sdk().interstitialLoaded(interstitial)) return true;
    RequestOrvaneInterstitial();
    return false;
}

// Makes no readiness test of its own, so ask HasOrvaneInterstialAvaible before calling it.
void IntitializeOrvaneAds_CB::ShowOrvaneInterstialAd() {
    sdk().showInterstitial(interstitial);
}

void IntitializeOrvaneAds_CB::RequestRewardBasedVideo() {
    sdk().loadRewarded(request(), AssignAdIds_CB::instance->orvaneRewarded);
}

// A false answer also starts a load once the SDK is initialised, so asking again later can give
// true.
bool IntitializeOrvaneAds_CB::HasRewardedAvaiable() {
    if (!IsInitialized) return false;
    if (sdk().rewardedLoaded()) return true;
    RequestRewardBasedVideo();
    return false;
}

void IntitializeOrvaneAds_CB::ShowRewardedAds() {
    sdk().showRewarded();
}

ENG_REGISTER(IntitializeOrvaneAds_CB) {
    t.field("IsInitialized", &IntitializeOrvaneAds_CB::IsInitialized)
        .staticField("bannerView", &IntitializeOrvaneAds_CB::bannerView)
        .staticField("interstitial", &IntitializeOrvaneAds_CB::interstitial)
        .staticField("rewardBasedVideo", &IntitializeOrvaneAds_CB::rewardBasedVideo)
        .method("ShowOrvaneInterstialAd", &IntitializeOrvaneAds_CB::ShowOrvaneInterstialAd)
        .method("ShowRewardedAds", &IntitializeOrvaneAds_CB::ShowRewardedAds)
        .method("RequestBanner", &IntitializeOrvaneAds_CB::RequestBanner)
        .routine(kBannerRoutine, &IntitializeOrvaneAds_CB::BannerRoutine);
    eng::addRunReset([] {
        IntitializeOrvaneAds_CB::_instance = {};
        // Handles from an earlier run must not be taken for live ads, so they return to 0.
        IntitializeOrvaneAds_CB::bannerView = IntitializeOrvaneAds_CB::interstitial = 0;
        IntitializeOrvaneAds_CB::rewardBasedVideo = false;
    });
}
