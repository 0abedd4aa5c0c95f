/*
 * Shows the video, rewarded and banner placements of one ad network and reports how the videos
 * ended. Initialize registers a listener with the SDK; its ready events raise the loaded flags,
 * and a completed video lowers its flag, informs the callbacks and AdListeners and is loaded anew.
 * The Show methods go by the SDK's own isReady, while the Has methods start from the flags.
 * start() clears the flags, so Initialize has to come after it.
 */
#include "ads/IntitializeVistraAds_CB.h"

#include "ads/AdListeners.h"
#include "ads/AssignAdIds_CB.h"
#include "eng/core/log.h"
#include "eng/core/run_state.h"
#include "eng/services/ads/ad_networks.h"
#include "eng/services/engine.h"

namespace {
constexpr const char* kBannerWhenReady = "BannerWhenReady";

eng::ads::VistraSdk& sdk() {
    return eng::Engine::current().ads().a();
}
} // namespace

eng::CompRef<IntitializeVistraAds_CB> IntitializeVistraAds_CB::instance;
std::function<void()> IntitializeVistraAds_CB::OnRewardedAdFinished;
std::function<void()> IntitializeVistraAds_CB::OnVideoAdFinished;

void IntitializeVistraAds_CB::awake() {
    instance = this;
}

void IntitializeVistraAds_CB::start() {
    // The flags are registered fields and may already hold values; whatever was set before start
    // runs is lost here, an early Initialize included.
    IsRewardedLoaded = IsVideoAdLoaded = IsBannerLoaded = IsInitialized = false;
}

void IntitializeVistraAds_CB::onDestroy() {
    // The ready and finish handlers hold a bare this, so they must be gone before the component
    // is.
    sdk().removeListener(handle());
    if (instance.get() == this) instance = {};
}

void IntitializeVistraAds_CB::Initialize() {
    eng::ads::VistraListener l;
    l.owner = handle();
    l.ready = [this](const std::string& p) { onReady(p); };
    l.finish = [this](const std::string& p, eng::ads::FinishState r) { onFinish(p, r); };
    l.start = [](const std::string&) {};
    l.error = [](const std::string&) {};
    // Removing first keeps a repeated Initialize from leaving two listeners under this handle.
    // Adding before initialize and load means that an early ready event is heard.
    sdk().removeListener(handle());
    sdk().addListener(std::move(l));
    AssignAdIds_CB& cfg = *AssignAdIds_CB::instance;
    sdk().setChildDirected(cfg.IsForFamily);
    sdk().initialize(cfg.vistraId, cfg.IsTestModeForVistraAds);
    // The banner is not requested here; HasBannerAd and ShowBannerAd load it on demand.
    sdk().load(rewardedPlacement);
    sdk().load(videoPlacement);
    IsInitialized = true;
}

void IntitializeVistraAds_CB::onReady(const std::string& placement) {
    if (placement == rewardedPlacement) {
        IsRewardedLoaded = true;
        eng::log::info("rewarded ad is ready ");
    } else if (placement == videoPlacement) {
        IsVideoAdLoaded = true;
        eng::log::info("video ad is ready ");
    } else if (placement == bannerPlacement) {
        IsBannerLoaded = true;
        eng::log::info("video ad is ready ");
    }
}

// Shared by completed and skipped videos, which both count as watched. The flag is lowered before
// load is called: a ready event raised during the load would otherwise be overwritten with false.
void IntitializeVistraAds_CB::videoFinished(const char* line) {
    if (OnVideoAdFinished) OnVideoAdFinished();
    IsVideoAdLoaded = false;
    AdListeners::interstitialWatched();
    eng::log::info(line);
    sdk().load(videoPlacement);
}

void IntitializeVistraAds_CB::onFinish(const std::string& placement, eng::ads::FinishState result) {
    using eng::ads::FinishState;
    // A shown video is used up however it ended: without this a skipped or failed rewarded
    // video would still read as loaded, and the next tap would show nothing at all.
    if (result != FinishState::Completed && placement == rewardedPlacement) {
        IsRewardedLoaded = false;
        sdk().load(rewardedPlacement);
    }
    if (result == FinishState::Failed) {
        eng::log::warning("The ad did not finish due to an error.");
        return;
    }
    // A skipped rewarded video gives no reward: the block above has already cleared its flag and
    // asked for a new one, so this just returns. A skipped interstitial still reaches the
    // listeners.
    if (result == FinishState::Skipped) {
        if (placement == videoPlacement) videoFinished("video ad Skipped loading it again ");
        return;
    }
    if (placement == rewardedPlacement) {
        if (OnRewardedAdFinished) OnRewardedAdFinished();
        IsRewardedLoaded = false;
        AdListeners::rewardedWatched();
        eng::log::info("rewasrded ad finished loading it again ");
        sdk().load(rewardedPlacement);
    } else if (placement == videoPlacement) {
        videoFinished("video ad finished loading it again ");
    }
}

bool IntitializeVistraAds_CB::HasVideoAd() const {
    return IsInitialized && IsVideoAdLoaded;
}

// Asks the SDK rather than IsVideoAdLoaded. A call that comes too early becomes a load, and the
// video is not shown by itself once that load is done.
void IntitializeVistraAds_CB::ShowInterstitialAd() {
    if (sdk().isReady(videoPlacement)) {
        sdk().show(videoPlacement);
        return;
    }
    sdk().load(videoPlacement);
    eng::log::info("Interstitial ad not ready at the moment! Please try again later!");
}

// The flag and the SDK must agree. With the flag true but isReady false, the flag is corrected and
// a load starts, whose ready event can raise it again.
bool IntitializeVistraAds_CB::HasRewardedVideoAd() {
    if (!IsInitialized) return false;
    if (IsRewardedLoaded && sdk().isReady(rewardedPlacement)) return true;
    IsRewardedLoaded = false;
    sdk().load(rewardedPlacement);
    return false;
}

void IntitializeVistraAds_CB::ShowRewardedVideo() {
    if (sdk().isReady(rewardedPlacement)) {
        sdk().show(rewardedPlacement);
        return;
    }
    sdk().load(rewardedPlacement);
    eng::log::info("Rewarded video is not ready at the moment! Please try again later!");
}

bool IntitializeVistraAds_CB::HasBannerAd() {
    if (!IsInitialized) return false;
    if (IsBannerLoaded) return true;
    sdk().load(bannerPlacement);
    return false;
}

void IntitializeVistraAds_CB::ShowBannerAd() {
    // Tested before anything else, so a banner that is not allowed is not loaded either.
    if (!AssignAdIds_CB::bannersAllowed()) return;
    if (sdk().isReady(bannerPlacement)) {
        sdk().showBanner(bannerPlacement);
        return;
    }
    sdk().load(bannerPlacement);
    eng::log::info("Banner ad not ready at the moment! Please try again later!");
}

void IntitializeVistraAds_CB::ShowBannerWithPlace(eng::ads::VistraSdk::BannerPosition ad) {
    bannerPosition = ad;
    // A wait from an earlier call is dropped. The position is kept in the field and read after the
    // wait, so the last call made while the SDK is starting wins.
    stopRoutine(kBannerWhenReady);
    startRoutine(BannerWhenReady(), kBannerWhenReady);
}

eng::Routine IntitializeVistraAds_CB::BannerWhenReady() {
    while (!sdk().isInitialized())
        co_await eng::wait(0.5f);
    sdk().setBannerPosition(bannerPosition);
    ShowBannerAd();
}

void IntitializeVistraAds_CB::HideBanner() {
    sdk().hideBanner();
}

ENG_REGISTER(IntitializeVistraAds_CB) {
    t.field("bannerPosition", &IntitializeVistraAds_CB::bannerPosition)
        .field("rewardedPlacement", &IntitializeVistraAds_CB::rewardedPlacement)
        .field("videoPlacement", &IntitializeVistraAds_CB::videoPlacement)
        .field("bannerPlacement", &IntitializeVistraAds_CB::bannerPlacement)
        .field("IsRewardedLoaded", &IntitializeVistraAds_CB::IsRewardedLoaded)
        .field("IsVideoAdLoaded", &IntitializeVistraAds_CB::IsVideoAdLoaded)
        .field("IsBannerLoaded", &IntitializeVistraAds_CB::IsBannerLoaded)
        .field("IsInitialized", &IntitializeVistraAds_CB::IsInitialized)
        .method("ShowInterstitialAd", &IntitializeVistraAds_CB::ShowInterstitialAd)
        .method("ShowRewardedVideo", &IntitializeVistraAds_CB::ShowRewardedVideo)
        .method("ShowBannerAd", &IntitializeVistraAds_CB::ShowBannerAd)
        .method("HideBanner", &IntitializeVistraAds_CB::HideBanner);
    // The callbacks are static and may capture objects of the run that ended, so they are cleared
    // with the instance.
    eng::addRunReset([] {
        IntitializeVistraAds_CB::instance = {};
        IntitializeVistraAds_CB::OnRewardedAdFinished = nullptr;
        IntitializeVistraAds_CB::OnVideoAdFinished = nullptr;
    });
}
