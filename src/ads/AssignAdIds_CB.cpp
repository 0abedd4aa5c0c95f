#include "ads/AssignAdIds_CB.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/run_state.h"
#include "platform/settings_store.h"
#include "platform/world.h"

eng::CompRef<AssignAdIds_CB> AssignAdIds_CB::instance;

void AssignAdIds_CB::awake() {
    // One configuration per process: a second copy (a revisited start scene) gives way.
    if (AssignAdIds_CB* live = instance.get(); live && live != this) {
        eng::destroy(object());
        return;
    }
    instance = this;
    eng::keepAcrossLoads(object());
    eng::Engine::current().backend().setNeverSleep(true);
    auto& s = eng::settings();
    showBanner = static_cast<ShowBannerEnum>(s.getInt("show_banner", static_cast<int>(showBanner)));
    bannerType = static_cast<BannerType>(s.getInt("banner_type", static_cast<int>(bannerType)));
}

void AssignAdIds_CB::onDestroy() {
    if (instance.get() == this) instance = {};
}

// The banner network arrives with the ad networks; until then the banner is only a state.
void AssignAdIds_CB::ShowBanner() {
    if (bannerExists) {
        if (showBanner == ShowBannerEnum::showBanner) {
            bannerVisible = true;
            eng::log::info("Banner shown");
        } else {
            bannerExists = bannerVisible = false;
            eng::log::info("Banner destroyed");
        }
        return;
    }
    bannerExists = bannerVisible = true;
    eng::log::info("Banner requested");
}

void AssignAdIds_CB::HideBanner() {
    if (!bannerExists) return;
    if (showBanner == ShowBannerEnum::showBanner) {
        bannerVisible = false;
        eng::log::info("Banner hidden");
    } else {
        bannerExists = bannerVisible = false;
        eng::log::info("Banner destroyed");
    }
}

ENG_REGISTER(AssignAdIds_CB) {
    t.field("TestingInEditor", &AssignAdIds_CB::TestingInEditor)
        .field("bannerType", &AssignAdIds_CB::bannerType)
        .field("showBanner", &AssignAdIds_CB::showBanner)
        .field("moreGames", &AssignAdIds_CB::moreGames)
        .field("ratesusIOS", &AssignAdIds_CB::ratesusIOS)
        .field("ratesusAndroid", &AssignAdIds_CB::ratesusAndroid)
        .field("privacypolicy", &AssignAdIds_CB::privacypolicy)
        .field("rates_us", &AssignAdIds_CB::rates_us)
        .field("nativeAdsLink", &AssignAdIds_CB::nativeAdsLink)
        .field("loadingScreenLink", &AssignAdIds_CB::loadingScreenLink)
        .field("gifAdsDropboxLink", &AssignAdIds_CB::gifAdsDropboxLink)
        .field("textToShare", &AssignAdIds_CB::textToShare)
        .field("bannerExists", &AssignAdIds_CB::bannerExists)
        .field("bannerVisible", &AssignAdIds_CB::bannerVisible)
        .method("ShowBanner", &AssignAdIds_CB::ShowBanner)
        .method("HideBanner", &AssignAdIds_CB::HideBanner);
    // A fresh run starts without the previous run's configuration object.
    eng::addRunReset([] {
        if (AssignAdIds_CB* live = AssignAdIds_CB::instance.get()) {
            AssignAdIds_CB::instance = {};
            if (eng::Engine::tryCurrent()) eng::destroy(live->object());
        }
    });
}
