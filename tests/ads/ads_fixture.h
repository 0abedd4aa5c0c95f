#pragma once
// A game with the whole ad system on one kept object, as the start scene has it, plus a
// listener object that records the outcome messages. Networks start without fill; `fill` gives
// them some. Time is the fixed step; reachability and ping are scripted.
#include <map>
#include <string>

#include "ads/AssignAdIds_CB.h"
#include "eng/backend/backends.h"
#include "eng/core/config.h"
#include "eng/services/ads/ad_networks.h"
#include "eng/services/net/network.h"
#include "eng/services/remote_config.h"
#include "eng/services/services.h"
#include "support/test_world.h"

/// Records the outcome messages it receives (registered in AdsCaller_CB_test.cpp).
class AdOutcomeProbe : public eng::Component {
    ENG_COMPONENT(AdOutcomeProbe)
  public:
    std::string heard; ///< "W" per VideoWatches, "F" per RewardedVideoFailed, "A" per AdWatched
    void VideoWatches() { heard += "W"; }
    void RewardedVideoFailed() { heard += "F"; }
    void AdWatched() { heard += "A"; }
};

namespace adstest {

struct AdsFixture : lvtest::WorldTest {
    // Network C asks for a new video at once after each failed load, and each failure reaches
    // the rewarded listener; a long load keeps that out of tests that count the messages.
    AdsFixture() {
        eng::Config::instance().set("ads.sim.C.loadSeconds", 60);
        restart();
    }
    ~AdsFixture() override { eng::Config::instance().set("ads.sim.C", nullptr); }
    /// Builds the scene; `configExtra` adds fields to AssignAdIds_CB, `objects` more roots.
    void boot(const std::string& configExtra = "", const std::string& objects = "") {
        for (char n : {'A', 'B', 'C', 'D'})
            for (auto k : {eng::ads::AdKind::Interstitial, eng::ads::AdKind::Rewarded,
                           eng::ads::AdKind::Banner})
                engine->ads().simulator(n)->setFill(k, false);
        std::string ads = R"({"name": "AdIds", "components": [
            {"type": "AssignAdIds_CB", "adCaller": "AdIds", "orvaneAppID": "app",
             "orvaneBanner": "ban", "orvaneInterstial": "int", "orvaneRewarded": "rew",
             "vistraId": "42", "PellowID": "key", "zentraID": "zen")" +
                          configExtra + R"(},
            {"type": "AdsInitilizer"}, {"type": "CheckInternetConnectivity_CB"},
            {"type": "IntitializeOrvaneAds_CB"}, {"type": "InitializeZentra_CB"},
            {"type": "IntitializeVistraAds_CB"}, {"type": "IntiizePellow_CB"},
            {"type": "AdsCaller_CB", "isSplash": true}]},
          {"name": "Listener", "components": [{"type": "AdOutcomeProbe"},
            {"type": "WatchRewardedVideoAd_CB"}]})";
        show(lvtest::sceneJson("ads", ads + (objects.empty() ? "" : ", " + objects)));
        frames(1);
    }
    /// Boots and lets the start-up routine initialise the networks.
    void bootOnline(const std::string& configExtra = "", const std::string& objects = "") {
        boot(configExtra, objects);
        seconds(1.1f);
    }
    eng::ads::AdSimulator& net(char n) { return *engine->ads().simulator(n); }
    /// Gives a network fill and lets its loads complete.
    void fill(char n, eng::ads::AdKind k) {
        net(n).setFill(k, true);
        frames(2);
    }
    int shown(char n, eng::ads::AdKind k) { return net(n).shown(k); }
    int shownTotal(eng::ads::AdKind k) {
        int t = 0;
        for (char n : {'A', 'B', 'C', 'D'})
            t += shown(n, k);
        return t;
    }
    std::string heard() { return eng::find("Listener").get<AdOutcomeProbe>().heard; }
    void remote(const std::string& key, nlohmann::json v) {
        engine->remoteConfig().set(key, std::move(v));
    }
    /// Closes the shown ad with the back key, as a player would.
    void back() {
        WorldTest::back();
        frames(1);
    }
};

} // namespace adstest
