// Interstitials: the waterfall with and without "showAds", the callers that stay silent, the
// connectivity probe's 119 ms rule, time-out and busy drop, and closing a shown ad.
#include "ads/AdsCaller_CB.h"

#include "ads/CheckInternetConnectivity_CB.h"
#include "ads/InterstitialBasedItemsUnlocking_CB.h"
#include "ads/IntitializeOrvaneAds_CB.h"
#include "ads/ads_fixture.h"
#include "eng/core/camera.h"
#include "eng/services/overlay.h"
#include "engine/services/ads/test_ad_panel.h"

// Checks full-screen ads from request to closing against simulated networks, and the connectivity
// probe on its own. A test boots the game, fills chosen networks with an ad, lets simulated time
// pass and then looks at which network showed something. The registration lets a scene hold the
// probe object and lets messages reach its methods by name. Tests that loop over cases mostly
// restart the game after each one, so no fill or setting leaks into the next.
ENG_REGISTER(AdOutcomeProbe) {
    t.field("heard", &AdOutcomeProbe::heard)
        .method("VideoWatches", &AdOutcomeProbe::VideoWatches)
        .method("RewardedVideoFailed", &AdOutcomeProbe::RewardedVideoFailed)
        .method("AdWatched", &AdOutcomeProbe::AdWatched);
}

namespace {

using eng::ads::AdKind;
constexpr AdKind kInter = AdKind::Interstitial;

struct InterstitialTest : adstest::AdsFixture {
    /// Which network showed the one interstitial of a request ('-' for none).
    char request() {
        AssignAdIds_CB::instance->CallInterstitialAd(Adspref::GameEnd, false);
        seconds(0.3f);
        char who = '-';
        for (char n : {'A', 'B', 'C', 'D'})
            if (shown(n, kInter)) {
                // Checked before who is overwritten: if A and B had both shown, who would still be
                // 'A' on reaching B and the test would fail.
                EXPECT_EQ(who, '-') << "at most one ad per request";
                who = n;
            }
        return who;
    }
};

// Each string names the networks that have an ad. For "DAC" B is empty, so D shows with the
// setting on, and nothing shows with it off.
TEST_F(InterstitialTest, WaterfallTriesBThenDThenAThenC) {
    struct Case {
        const char* filled;
        char showAds, showAdsOff;
    };
    // With "showAds" false only network B is ever asked.
    for (Case c : {Case{"BDAC", 'B', 'B'}, Case{"DAC", 'D', '-'}, Case{"AC", 'A', '-'},
                   Case{"C", 'C', '-'}, Case{"", '-', '-'}}) {
        for (bool on : {true, false}) {
            SCOPED_TRACE(std::string(c.filled) + (on ? " showAds" : " no showAds"));
            bootOnline();
            // Fills one network per letter; the empty string fills none, which gives the case
            // where the whole chain comes up dry.
            for (const char* f = c.filled; *f; ++f)
                fill(*f, kInter);
            remote("showAds", on);
            EXPECT_EQ(request(), on ? c.showAds : c.showAdsOff);
            restart();
        }
    }
}

// Uses another placement and the opposite flag from request(), and still expects network B's ad.
TEST_F(InterstitialTest, PlacementAndFlagDoNotChangeWhatIsShown) {
    bootOnline();
    fill('B', kInter);
    AssignAdIds_CB::instance->CallInterstitialAd(Adspref::Menu, true);
    seconds(0.3f);
    EXPECT_EQ(shown('B', kInter), 1);
}

TEST_F(InterstitialTest, SplashAndSkipFirstCallersStaySilentWhenEnabled) {
    struct Case {
        const char* caller;
        const char* config;
        int shows;
    };
    for (Case c : {Case{R"("isSplash": true)", "", 0},
                   Case{R"("isSplash": false)", R"(, "wantToSkipFirstAd": true)", 0},
                   Case{R"("isSplash": false)", "", 1}}) {
        SCOPED_TRACE(std::string(c.caller) + c.config);
        // The caller starts inactive so that the ad can be filled first; activating it below is
        // what sets off its request.
        bootOnline(c.config, R"({"name": "Caller", "active": false, "components": [
            {"type": "AdsCaller_CB", )" +
                                 std::string(c.caller) + "}]}");
        fill('B', kInter);
        eng::tryFindIncludingInactive("Caller")->setActive(true);
        seconds(0.3f);
        EXPECT_EQ(shown('B', kInter), c.shows);
        restart();
    }
}

TEST_F(InterstitialTest, OfflineCallersAskNothing) {
    bootOnline();
    // An ad is ready, so the silence can only come from the lost connection.
    fill('B', kInter);
    engine->network().setReachable(false);
    EXPECT_EQ(request(), '-');
}

TEST_F(InterstitialTest, ClosingTheAdResumesTheGameAndTellsTheListener) {
    bootOnline();
    fill('B', kInter);
    InterstitialBasedItemsUnlocking_CB::callBackObjectForInter =
        eng::ObjRef(&eng::find("Listener"));
    // Half speed instead of the usual 1, so that restoring the earlier scale can be told from
    // simply setting it to 1.
    eng::setTimeScale(0.5f);
    ASSERT_EQ(request(), 'B');
    EXPECT_TRUE(engine->overlay().modal());
    EXPECT_EQ(eng::timeScale(), 0) << "the game is paused beneath the ad";
    // Counted while the ad is open, so the one extra request at the end belongs to the closing.
    size_t before = engine->ads().b().requests.size();
    // A tap that starts beside the close control and ends on it closes nothing.
    auto close = eng::ads::TestAdPanel::closeButton(eng::Camera::kDesign);
    // Only the release lies on the close control here; the second try puts both press and release
    // on it.
    engine->inject({eng::InputEvent::Type::PointerDown, {100, 100}});
    engine->inject({eng::InputEvent::Type::PointerUp, close.center});
    frames(2);
    EXPECT_TRUE(engine->overlay().modal());
    engine->inject({eng::InputEvent::Type::PointerDown, close.center});
    frames(1);
    engine->inject({eng::InputEvent::Type::PointerUp, close.center});
    frames(2);
    EXPECT_FALSE(engine->overlay().modal());
    EXPECT_EQ(eng::timeScale(), 0.5f) << "resumed as it was";
    EXPECT_EQ(heard(), "A");
    EXPECT_EQ(logsContaining("HandleAdClosed event received", eng::LogType::Log), 1);
    EXPECT_EQ(engine->ads().b().requests.size(), before + 1) << "a new interstitial is requested";
}

TEST_F(InterstitialTest, FamilyAppsTagEveryRequestOfEveryNetworkBannersIncluded) {
    for (bool family : {true, false}) {
        SCOPED_TRACE(family);
        bootOnline(family ? R"(, "IsForFamily": true)" : "");
        seconds(1.5f); // the banner routine's first request
        for (char n : {'A', 'B', 'C', 'D'}) {
            auto& sent = net(n).requests();
            // Makes sure there is something to check, as the loop below would pass on an empty
            // list.
            EXPECT_GE(sent.size(), 2u) << n;
            for (auto& r : sent)
                EXPECT_EQ(r.childDirected, family)
                    << n << " " << eng::ads::kindName(r.kind) << " " << r.unit;
        }
        // Proves that a banner request was among those checked for B.
        EXPECT_GE(net('B').requestCount(AdKind::Banner, false), 1);
        restart();
    }
}

struct ProbeTest : adstest::AdsFixture {
    struct Answer {
        // Counts the answers, which tells a request that was never answered from one answered with
        // offline.
        int calls = 0;
        bool online = false;
        int ms = 0;
    };
    void ask(Answer& a) {
        // The callback writes through a reference, so the Answer must outlive the probe's reply or
        // time-out.
        CheckInternetConnectivity_CB::_instance->CheckInternetConnection([&a](bool on, int ms) {
            ++a.calls;
            a.online = on;
            a.ms = ms;
        });
    }
};

TEST_F(ProbeTest, RepliesUpTo119MsCountAsOnlineAndATimeOutAsOffline) {
    struct Case {
        std::optional<int> reply;
        bool online;
    };
    boot();
    // 119 and 120 ms sit on either side of the limit; the case without a value stands for a ping
    // that gets no reply.
    for (Case c : {Case{0, true}, Case{119, true}, Case{120, false}, Case{std::nullopt, false}}) {
        SCOPED_TRACE(c.reply ? std::to_string(*c.reply) : "time-out");
        engine->network().queuePing(c.reply);
        Answer a;
        ask(a);
        seconds(4);
        EXPECT_EQ(a.calls, 1);
        EXPECT_EQ(a.online, c.online);
        // Every case runs in the same boot, so the probe must be idle with its timer at zero
        // before the next one asks.
        EXPECT_FALSE(CheckInternetConnectivity_CB::_instance->busy);
        EXPECT_EQ(CheckInternetConnectivity_CB::_instance->tempTime, 0);
    }
}

TEST_F(ProbeTest, ARequestWhileBusyIsDroppedWithoutAnAnswer) {
    boot();
    // A ping without a reply keeps the probe busy until its time-out, which leaves room for the
    // second request to collide with the first.
    engine->network().queuePing(std::nullopt);
    Answer first, second;
    ask(first);
    frames(1);
    ask(second);
    seconds(4);
    EXPECT_EQ(first.calls, 1);
    EXPECT_FALSE(first.online);
    // Dropped means dropped: the second request is not answered later either, even though the
    // first has finished.
    EXPECT_EQ(second.calls, 0);
    ask(second); // free again
    seconds(0.5f);
    EXPECT_EQ(second.calls, 1);
    EXPECT_TRUE(second.online);
}

} // namespace
