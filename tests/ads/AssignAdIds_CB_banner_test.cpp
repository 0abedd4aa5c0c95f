// The ad configuration as the loader and the menus use it: one instance, the stored banner
// mode, and the banner's show/hide states.
#include "ads/AssignAdIds_CB.h"

#include "ads/IntitializeOrvaneAds_CB.h"
#include "eng/services/ads/ad_networks.h"
#include "eng/services/settings_store.h"
#include "support/test_world.h"

namespace {

struct AdConfigTest : lvtest::WorldTest {
    AssignAdIds_CB& config(int mode) {
        show(lvtest::sceneJson("s", R"({"name": "AdIds", "components": [
            {"type": "AssignAdIds_CB", "showBanner": )" +
                                        std::to_string(mode) +
                                        R"(, "privacypolicy": "https://example.org/p"},
            {"type": "IntitializeOrvaneAds_CB"}]})"));
        return *AssignAdIds_CB::instance;
    }
    std::string banner() { return engine->ads().b().bannerState(); }
};

TEST_F(AdConfigTest, WakesAsTheOneInstanceAndSurvivesSceneLoads) {
    auto& ads = config(1);
    EXPECT_EQ(ads.privacypolicy, "https://example.org/p");
    EXPECT_TRUE(ads.object().scene()->persistent);
    // A second copy (the start scene visited again) gives way to the first.
    show(lvtest::sceneJson("again",
                           R"({"name": "AdIds2", "components": [{"type": "AssignAdIds_CB"}]})"));
    frames(1);
    EXPECT_EQ(AssignAdIds_CB::instance.get(), &ads);
    EXPECT_EQ(eng::tryFind("AdIds2"), nullptr);
}

TEST_F(AdConfigTest, StoredBannerModeOverridesTheSceneValue) {
    eng::settings().setInt("show_banner", 0);
    eng::settings().setInt("banner_type", 3);
    auto& ads = config(1);
    EXPECT_EQ(ads.showBanner, ShowBannerEnum::hideBanner);
    EXPECT_EQ(ads.bannerType, BannerType::IABBanner);
}

TEST_F(AdConfigTest, ShowAndHideFollowTheBannerMode) {
    struct Step {
        const char* call;
        const char* banner;
    };
    // Show mode: the banner is created once and then only hidden and shown again.
    auto& ads = config(1);
    ads.ShowBanner();
    EXPECT_EQ(banner(), "none") << "no banner before network B is initialised";
    IntitializeOrvaneAds_CB::_instance->IsInitialized = true;
    for (Step s : {Step{"HideBanner", "none"}, Step{"ShowBanner", "shown"},
                   Step{"HideBanner", "hidden"}, Step{"ShowBanner", "shown"}}) {
        ads.object().sendMessage(s.call);
        EXPECT_EQ(banner(), s.banner) << s.call;
    }
    // Hide mode: there is no banner anywhere. An existing one goes at the next call, and no
    // call makes a new one.
    ads.showBanner = ShowBannerEnum::hideBanner;
    for (Step s : {Step{"ShowBanner", "none"}, Step{"ShowBanner", "none"},
                   Step{"HideBanner", "none"}, Step{"ShowBanner", "none"}}) {
        ads.object().sendMessage(s.call);
        EXPECT_EQ(banner(), s.banner) << s.call;
    }
    EXPECT_EQ(IntitializeOrvaneAds_CB::bannerView, 0);
    IntitializeOrvaneAds_CB::_instance->RequestBanner();
    EXPECT_EQ(banner(), "none") << "the banner routine asks in vain too";
    EXPECT_FALSE(engine->ads().simulator('B')->bannerOnScreen());
}

} // namespace
