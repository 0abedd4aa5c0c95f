/*
 * Holds the process-wide ad configuration and passes banner and interstitial requests on to the
 * objects that carry them out. On waking, the first copy claims `instance` and lays the stored
 * settings over its scene values; a routine then looks for newer remote values and stores them.
 * Ids and banner modes fetched that way therefore take effect at the next start, while the
 * promotion switch is refreshed in the same run.
 */
#include "ads/AssignAdIds_CB.h"

#include <ctime>

#include "ads/AdsCaller_CB.h"
#include "ads/IntitializeOrvaneAds_CB.h"
#include "eng/core/config.h"
#include "eng/core/log.h"
#include "eng/core/run_state.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"
#include "eng/services/remote_config.h"
#include "eng/services/settings_store.h"

namespace {
constexpr const char* kRefresh = "RefreshFromRemote";

// Local time as text. With a four-digit year it takes 19 characters and the terminator, well
// within the 32-byte buffer.
std::string nowText() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}
} // namespace

eng::CompRef<AssignAdIds_CB> AssignAdIds_CB::instance;
std::string AssignAdIds_CB::_pellowid;

void AssignAdIds_CB::awake() {
    // One configuration per process: a second copy (a revisited start scene) gives way.
    if (AssignAdIds_CB* live = instance.get(); live && live != this) {
        // The whole object goes, not just this component, and the early return keeps the duplicate
        // from touching settings or starting a second refresh.
        eng::destroy(object());
        return;
    }
    instance = this;
    eng::keepAcrossLoads(object());
    eng::Engine::current().backend().setNeverSleep(true);
    auto& s = eng::settings();
    // The scene's value serves as the default, so an id that was never stored stays as the scene
    // set it.
    orvaneBanner = s.getString("orvaneBanner", orvaneBanner);
    orvaneInterstial = s.getString("orvaneInterstial", orvaneInterstial);
    orvaneRewarded = s.getString("orvaneRewarded", orvaneRewarded);
    showBanner = static_cast<ShowBannerEnum>(s.getInt("show_banner", static_cast<int>(showBanner)));
    bannerType = static_cast<BannerType>(s.getInt("banner_type", static_cast<int>(bannerType)));
    // The key goes to the static copy; PellowID itself keeps the scene's value, which the refresh
    // later uses as its fallback.
    _pellowid = s.getString("PellowID", PellowID);
    // Written on the first start only; later starts find the key and leave the date alone.
    if (!s.hasKey("StartDate")) s.setString("StartDate", nowText());
    auto& cfg = eng::Config::instance();
    // Replaces whatever rates_us held in the scene with a link built from the configured store and
    // package id.
    rates_us = cfg.getString("app.storeLink", "https://play.google.com") +
               "/store/apps/details?id=" + cfg.getString("app.packageId", "org.lathervale.game");
    startRoutine(kRefresh);
}

// A duplicate destroyed by awake() also ends up here, and must not clear the slot held by the live
// object.
void AssignAdIds_CB::onDestroy() {
    if (instance.get() == this) instance = {};
}

eng::Routine AssignAdIds_CB::RefreshFromRemote() {
    co_await eng::wait(3);
    auto& remote = eng::Engine::current().remoteConfig();
    auto& s = eng::settings();
    int counter = remote.getInt("updateCounter", 0);
    // Only a strictly higher counter copies anything: with 4 stored, a remote 5 is taken, while 4
    // or 3 is ignored. A missing remote counter reads as 0 and so cannot exceed the default of 0.
    if (counter > s.getInt("updateCounter", 0)) {
        s.setInt("updateCounter", counter);
        // Each fallback for the banner modes and ids is the field's current value, so a key absent
        // from the remote set does not store an empty one. Show_CB falls back to 0, which means
        // off.
        s.setInt("show_banner", remote.getInt("show_banner", static_cast<int>(showBanner)));
        s.setInt("banner_type", remote.getInt("banner_type", static_cast<int>(bannerType)));
        s.setInt("Show_CB", remote.getInt("Show_CB", 0));
        s.setString("orvaneBanner", remote.getString("orvaneBanner", orvaneBanner));
        s.setString("orvaneInterstial", remote.getString("orvaneInterstial", orvaneInterstial));
        s.setString("orvaneRewarded", remote.getString("orvaneRewarded", orvaneRewarded));
        s.setString("vistraId", remote.getString("vistraId", vistraId));
        s.setString("PellowID", remote.getString("PellowID", PellowID));
    }
    // Outside the condition, so the stored switch is applied even when the remote set is not
    // newer.
    CB_Promotion = s.getInt("Show_CB", 0) != 0;
}

// Counts as present when the key is missing; a game without ad networks has to set it to false.
bool AssignAdIds_CB::networksPresent() {
    return eng::Config::instance().getBool("ads.simulated", true);
}

// Compares with the one permitting mode, so any other stored number, such as 0, means no banners.
bool AssignAdIds_CB::bannersAllowed() {
    AssignAdIds_CB* cfg = instance.get();
    return cfg && cfg->showBanner == ShowBannerEnum::showBanner;
}

// Without network B's wrapper there is no banner to show or hide: screens that call these
// must not break on a configuration without it.
void AssignAdIds_CB::ShowBanner() {
    IntitializeOrvaneAds_CB* b = IntitializeOrvaneAds_CB::_instance.get();
    if (!b) return;
    // A banner already exists, so it is shown or, if the mode forbids banners, removed; either way
    // no new one is requested.
    if (IntitializeOrvaneAds_CB::bannerView) {
        if (showBanner == ShowBannerEnum::showBanner)
            b->ShowBannerView();
        else
            b->DestroyBannerView();
        return;
    }
    if (showBanner == ShowBannerEnum::showBanner) b->RequestBanner();
}

// Does nothing while no banner exists. Otherwise the mode decides between hiding, which keeps the
// view for ShowBanner to bring back, and destroying it.
void AssignAdIds_CB::HideBanner() {
    IntitializeOrvaneAds_CB* b = IntitializeOrvaneAds_CB::_instance.get();
    if (!b || !IntitializeOrvaneAds_CB::bannerView) return;
    if (showBanner == ShowBannerEnum::showBanner)
        b->HideBannerView();
    else
        b->DestroyBannerView();
}

// The flag is not passed on: the caller gets false whatever was given.
void AssignAdIds_CB::CallInterstitialAd(Adspref adspref, bool) {
    adCaller->CallingAdsThroughAssignIds(adspref, false);
}

ENG_REGISTER(AssignAdIds_CB) {
    t.field("TestingInEditor", &AssignAdIds_CB::TestingInEditor)
        .field("IsForFamily", &AssignAdIds_CB::IsForFamily)
        .field("IsTestModeForVistraAds", &AssignAdIds_CB::IsTestModeForVistraAds)
        .field("adCaller", &AssignAdIds_CB::adCaller)
        .field("orvaneAppID", &AssignAdIds_CB::orvaneAppID)
        .field("orvaneBanner", &AssignAdIds_CB::orvaneBanner)
        .field("orvaneInterstial", &AssignAdIds_CB::orvaneInterstial)
        .field("orvaneRewarded", &AssignAdIds_CB::orvaneRewarded)
        .field("adsPosition", &AssignAdIds_CB::adsPosition)
        .field("bannerType", &AssignAdIds_CB::bannerType)
        .field("showBanner", &AssignAdIds_CB::showBanner)
        .field("CB_Promotion", &AssignAdIds_CB::CB_Promotion)
        .field("wantToSkipFirstAd", &AssignAdIds_CB::wantToSkipFirstAd)
        .field("vistraId", &AssignAdIds_CB::vistraId)
        .field("PellowID", &AssignAdIds_CB::PellowID)
        .field("zentraID", &AssignAdIds_CB::zentraID)
        .field("moreGames", &AssignAdIds_CB::moreGames)
        .field("ratesusIOS", &AssignAdIds_CB::ratesusIOS)
        .field("ratesusAndroid", &AssignAdIds_CB::ratesusAndroid)
        .field("privacypolicy", &AssignAdIds_CB::privacypolicy)
        .field("rates_us", &AssignAdIds_CB::rates_us)
        .field("nativeAdsLink", &AssignAdIds_CB::nativeAdsLink)
        .field("loadingScreenLink", &AssignAdIds_CB::loadingScreenLink)
        .field("gifAdsDropboxLink", &AssignAdIds_CB::gifAdsDropboxLink)
        .field("textToShare", &AssignAdIds_CB::textToShare)
        .staticField("_pellowid", &AssignAdIds_CB::_pellowid)
        .method("ShowBanner", &AssignAdIds_CB::ShowBanner)
        .method("HideBanner", &AssignAdIds_CB::HideBanner)
        .method("CallInterstitialAd", &AssignAdIds_CB::callInterstitialBy)
        .routine(kRefresh, &AssignAdIds_CB::RefreshFromRemote);
    // A fresh run starts without the previous run's configuration object.
    eng::addRunReset([] {
        // Statics outlive a run, so the key has to be cleared by hand.
        AssignAdIds_CB::_pellowid.clear();
        if (AssignAdIds_CB* live = AssignAdIds_CB::instance.get()) {
            // Emptied before the object is destroyed, so onDestroy() finds the slot already clear.
            // With no current engine the slot is still emptied, but destroy is not called.
            AssignAdIds_CB::instance = {};
            if (eng::Engine::tryCurrent()) eng::destroy(live->object());
        }
    });
}
