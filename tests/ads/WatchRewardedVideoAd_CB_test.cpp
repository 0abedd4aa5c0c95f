// Rewarded videos: each network order with its toasts, the slow and offline paths, the
// outcome messages of networks A to D, and the requester with and without its pop-up.
#include "ads/WatchRewardedVideoAd_CB.h"

#include "ads/InitializeZentra_CB.h"
#include "ads/IntiizePellow_CB.h"
#include "ads/IntitializeOrvaneAds_CB.h"
#include "ads/IntitializeVistraAds_CB.h"
#include "ads/RewardVideoAdCaller_CB.h"
#include "ads/ads_fixture.h"

namespace {

using eng::ads::AdKind;
using eng::ads::Outcome;
constexpr AdKind kRew = AdKind::Rewarded;

// Shared helpers for the rewarded-video tests: setting the listener, reaching the coordinator and
// naming the network that showed a video.
struct RewardedTest : adstest::AdsFixture {
    // Looks the listener up in the current scene, so it has to be called again after each new
    // start.
    void listen() { WatchRewardedVideoAd_CB::callBackObject = eng::ObjRef(&eng::find("Listener")); }
    WatchRewardedVideoAd_CB& coordinator() { return *WatchRewardedVideoAd_CB::instance; }
    /// Which network showed the video of one request ('-' for none).
    char who() {
        char w = '-';
        for (char n : {'A', 'B', 'C', 'D'})
            if (shown(n, kRew)) w = n;
        return w;
    }
};

// The rows spell out the four orders: A, B, C for the first; B alone for the second; B, D, C, A
// for the third; and C, B, A for the last. So "ACD" gives D in the third order, and nothing in the
// second.
TEST_F(RewardedTest, EachOrderShowsTheFirstNetworkWithAVideo) {
    struct Case {
        void (WatchRewardedVideoAd_CB::*order)();
        const char* filled;
        char shows;
        const char* toast; ///< when none has a video
    };
    auto vistra = &WatchRewardedVideoAd_CB::CallRewardedAdVistra;
    auto orvane = &WatchRewardedVideoAd_CB::CallOrvaneeRewarded;
    auto perOrvane = &WatchRewardedVideoAd_CB::CallRewardedAdPerOrvanee;
    auto pellow = &WatchRewardedVideoAd_CB::CallRewardedAdPerPellow;
    int i = 0;
    for (Case c :
         {Case{vistra, "ABC", 'A', nullptr}, Case{vistra, "BC", 'B', nullptr},
          Case{vistra, "CD", 'C', nullptr}, Case{vistra, "D", '-', "Sorry,No Video Available"},
          Case{orvane, "B", 'B', nullptr}, Case{orvane, "ACD", '-', nullptr},
          Case{perOrvane, "ABCD", 'B', nullptr}, Case{perOrvane, "ACD", 'D', nullptr},
          Case{perOrvane, "AC", 'C', nullptr}, Case{perOrvane, "A", 'A', nullptr},
          Case{perOrvane, "", '-', "Sorry,No Video Available"}, Case{pellow, "ABC", 'C', nullptr},
          Case{pellow, "AB", 'B', nullptr}, Case{pellow, "AD", 'A', nullptr},
          Case{pellow, "D", '-', "Sorry,No Video Available"}}) {
        SCOPED_TRACE(std::to_string(i++) + ": filled " + c.filled);
        bootOnline();
        for (const char* f = c.filled; *f; ++f)
            fill(*f, kRew);
        seconds(1.1f); // network D fetches its video by itself
        listen();
        (coordinator().*c.order)();
        // No probe takes part when an order is called directly, so two frames are enough.
        frames(2);
        EXPECT_EQ(who(), c.shows);
        // A request that finds no video reports a failure even where no toast is shown, as with B
        // alone.
        EXPECT_EQ(heard(), c.shows == '-' ? "F" : "");
        EXPECT_EQ(toasts().size(), c.toast ? 1u : 0u);
        if (c.toast && !toasts().empty()) {
            EXPECT_EQ(toasts()[0], c.toast);
        }
        restart();
    }
}

// Goes through the normal entry point, which chooses an order from the probe's answer, "showAds"
// and the testing switch.
TEST_F(RewardedTest, TheProbeAndShowAdsPickTheOrder) {
    struct Case {
        const char* setup; ///< "offline", "slow", "showAds", "testing" or ""
        const char* filled;
        char shows;
        const char* toast;
    };
    for (Case c : {Case{"", "ACD", '-', nullptr}, // showAds false: B only, no toast
                   Case{"", "AB", 'B', nullptr}, Case{"showAds", "CD", 'D', nullptr},
                   Case{"testing", "AB", 'A', nullptr}, // network A first, no probe
                   Case{"offline", "AB", '-', "Sorry,No Internet Connection"},
                   Case{"slow", "AB", 'B', nullptr}, // B alone on a slow reply
                   Case{"slow", "ACD", '-', "Sorry, Internet Seems to be slow."}}) {
        SCOPED_TRACE(std::string(c.setup) + " " + c.filled);
        std::string setup = c.setup;
        bootOnline(setup == "testing" ? R"(, "TestingInEditor": true)" : "");
        for (const char* f = c.filled; *f; ++f)
            fill(*f, kRew);
        seconds(1.1f);
        if (setup == "showAds") remote("showAds", true);
        // The connection is lost only after the videos are loaded, so the offline row fails
        // although A and B are filled.
        if (setup == "offline") engine->network().setReachable(false);
        // 400 ms is well beyond the 119 ms that still count as online, yet a reply does arrive.
        if (setup == "slow") engine->network().queuePing(400);
        // Were the probe asked after all, it would get no reply, and the check straight after the
        // call would fail.
        if (setup == "testing") engine->network().queuePing(std::nullopt); // never asked
        listen();
        coordinator().CallRewardedAd();
        if (setup == "testing") {
            EXPECT_EQ(who(), 'A') << "at once, without a probe";
        }
        // Past the probe (a slow reply comes at 0.4 s), before the loads that the has-checks
        // asked for report back.
        seconds(0.6f);
        EXPECT_EQ(who(), c.shows);
        EXPECT_EQ(heard(), c.shows == '-' ? "F" : "");
        ASSERT_EQ(toasts().size(), c.toast ? 1u : 0u);
        if (c.toast) {
            EXPECT_EQ(toasts()[0], c.toast);
        }
        restart();
    }
}

// Each row forces one ending on one network and expects the letters the listener gets: "W" for a
// reward, "F" for a failure, nothing if the network keeps silent.
TEST_F(RewardedTest, OutcomesOfTheFourNetworks) {
    struct Case {
        char net;
        Outcome outcome;
        const char* heard;
    };
    // B: a reward, then the close reports a failure too. A: a skip reports nothing.
    // C: an early close withholds the reward. D: only the reward is reported.
    for (Case c : {Case{'A', Outcome::Complete, "W"}, Case{'A', Outcome::Skip, ""},
                   Case{'A', Outcome::CloseEarly, ""}, Case{'B', Outcome::Complete, "WF"},
                   Case{'B', Outcome::CloseEarly, "F"}, Case{'B', Outcome::Fail, "F"},
                   Case{'C', Outcome::Complete, "W"}, Case{'C', Outcome::CloseEarly, ""},
                   Case{'C', Outcome::Fail, "F"}, Case{'D', Outcome::Complete, "W"},
                   Case{'D', Outcome::CloseEarly, ""}}) {
        SCOPED_TRACE(std::string(1, c.net) + " " + std::to_string(static_cast<int>(c.outcome)));
        bootOnline();
        fill(c.net, kRew);
        seconds(1.1f);
        // Set before the show, since it decides how the next video ends.
        net(c.net).setNextOutcome(c.outcome);
        listen();
        switch (c.net) { // each network's own show, so no other network is asked to load
        case 'A':
            IntitializeVistraAds_CB::instance->ShowRewardedVideo();
            break;
        case 'B':
            IntitializeOrvaneAds_CB::_instance->ShowRewardedAds();
            break;
        case 'C':
            IntiizePellow_CB::instance->ShowRewardedAd();
            break;
        default:
            InitializeZentra_CB::instance->ShowZentraRewarded();
        }
        // Long enough for the video to run to its end and for the pause to be lifted.
        seconds(6);
        EXPECT_EQ(shown(c.net, kRew), 1);
        EXPECT_EQ(heard(), c.heard);
        EXPECT_FALSE(engine->overlay().modal()) << "the ad is gone";
        EXPECT_EQ(eng::timeScale(), 1);
        restart();
    }
}

TEST_F(RewardedTest, NetworkCEarlyCloseWithholdsOnlyTheNextReward) {
    bootOnline();
    listen();
    auto& c = engine->ads().c();
    for (const char* text :
         {"USERCLOSEDEARLY", "REWARDAPPROVEDINFO|10|coins", "REWARDAPPROVEDINFO|10|coins",
          "REWARDAPPROVEDINFO|ten|coins", "REWARDAPPROVEDINFO|10", "VIDEOSTOPPED", "LOADEDINTER"})
        c.emit(text);
    frames(2);
    EXPECT_EQ(heard(), "W") << "one reward (the second text); malformed ones ignored, and a stop "
                               "of no video the game asked for is nobody's news";
    EXPECT_FALSE(IntiizePellow_CB::isEarly);
}

TEST_F(RewardedTest, NetworkCWithoutFillBacksOffItsReloadsAndTellsNoRequester) {
    eng::Config::instance().set("ads.sim.C.loadSeconds", 0.5);
    restart();
    bootOnline();
    seconds(1.5f); // network B's first load has failed by now, once
    listen();
    int failedBefore = engine->messagesSent("RewardedVideoFailed");
    // No fill for ten minutes: the reloads come ever further apart, none reaches the listener.
    seconds(600);
    int requests = net('C').requestCount(kRew, false);
    EXPECT_GE(requests, 5) << "it does keep trying";
    EXPECT_LE(requests, 12) << "every second would be about 600";
    EXPECT_EQ(heard(), "");
    EXPECT_EQ(engine->messagesSent("RewardedVideoFailed"), failedBefore);
    // Fill comes back: the next try loads, and a reload after a later failure starts short again.
    fill('C', kRew);
    seconds(121);
    EXPECT_TRUE(engine->ads().c().isRewardedReady());
    EXPECT_EQ(IntiizePellow_CB::instance->HasRewardedAd(), true);
}

TEST_F(RewardedTest, NetworkCEventsNeverBringTheSoundBackUnderAnotherAd) {
    bootOnline();
    fill('B', kRew);
    listen();
    IntitializeOrvaneAds_CB::_instance->ShowRewardedAds();
    frames(2);
    ASSERT_TRUE(engine->overlay().modal());
    ASSERT_TRUE(engine->audioPaused());
    for (const char* text : {"LOADFAILED", "LOADED", "HIDDEN", "HIDDENINTER", "VIDEOSTOPPED"})
        engine->ads().c().emit(text);
    frames(2);
    EXPECT_TRUE(engine->audioPaused()) << "network B's video is still on screen";
    // Nor once no ad is up, unless the event ends a show of network C's own: the sound is the
    // game's then (the pause menu may have stopped it).
    std::vector<eng::InputEvent> back{{eng::InputEvent::Type::Back, {}}};
    engine->overlay().filterInput(back, false);
    frames(2);
    ASSERT_FALSE(engine->overlay().modal());
    engine->setAudioPaused(true);
    engine->ads().c().emit("HIDDEN");
    frames(2);
    EXPECT_TRUE(engine->audioPaused());
}

TEST_F(RewardedTest, AfterASkippedNetworkAVideoTheNextTapShowsAVideoOrSaysThereIsNone) {
    struct Case {
        Outcome first;
        bool fillAgain;
        int shownAfter;
        const char* toast;
    };
    for (Case c :
         {Case{Outcome::Skip, true, 2, nullptr}, Case{Outcome::CloseEarly, true, 2, nullptr},
          Case{Outcome::Fail, true, 2, nullptr},
          Case{Outcome::Skip, false, 1, "Sorry,No Video Available"}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.first)) + (c.fillAgain ? " fill" : ""));
        bootOnline(R"(, "TestingInEditor": true)");
        fill('A', kRew);
        listen();
        net('A').setNextOutcome(c.first);
        coordinator().CallRewardedAd();
        seconds(6);
        ASSERT_EQ(shown('A', kRew), 1);
        ASSERT_FALSE(engine->overlay().modal());
        if (!c.fillAgain) net('A').setFill(kRew, false);
        seconds(1.5f); // the reload after the skip
        toasts().clear();
        coordinator().CallRewardedAd();
        seconds(0.5f);
        EXPECT_EQ(shown('A', kRew), c.shownAfter);
        EXPECT_EQ(toasts().size(), c.toast ? 1u : 0u);
        if (c.toast && !toasts().empty()) {
            EXPECT_EQ(toasts()[0], c.toast);
        }
        restart();
    }
}

// Success and failure are both wired to the same listener method, so each outcome adds one "A" and
// only the order of events tells them apart.
TEST_F(RewardedTest, RequesterRegistersItselfAndRunsItsActions) {
    bootOnline("", R"({"name": "Btn", "components": [
        {"type": "RewardVideoAdCaller_CB", "RewardInteger": 0,
         "OnWatchVideoSuccess": ["Listener"], "OnWatchVideoSuccessMethods": ["AdWatched"],
         "OnWatchVideoFailed": ["Listener"], "OnWatchVideoFailedMethods": ["AdWatched"]}]})");
    fill('B', kRew);
    net('B').setNextOutcome(Outcome::Complete);
    eng::Object& btn = eng::find("Btn");
    btn.sendMessage("CallRewardedVideo");
    // The button itself becomes the listener; its configured actions then pass the outcome on.
    EXPECT_EQ(WatchRewardedVideoAd_CB::callBackObject.get(), &btn);
    seconds(6);
    EXPECT_EQ(shown('B', kRew), 1);
    // Success then failure actions: B reports the close after the reward.
    EXPECT_EQ(heard(), "AA");
    EXPECT_EQ(logsContaining("Set rewarded here for index 0", eng::LogType::Log), 1);
    // Offline: its own toast and its failure actions, no listener change.
    WatchRewardedVideoAd_CB::callBackObject = {};
    engine->network().setReachable(false);
    btn.sendMessage("CallRewardedVideo");
    // No frame has run since the message, so the offline failure is reported within the call.
    EXPECT_EQ(heard(), "AAA");
    EXPECT_EQ(toasts().back(), "No, Network Available");
    EXPECT_EQ(WatchRewardedVideoAd_CB::callBackObject.get(), nullptr);
}

// The first message only opens the pop-up; the video starts when the pop-up gets its own message.
TEST_F(RewardedTest, APopupRequesterListensBeforeThePopupStartsTheVideo) {
    bootOnline("", R"({"name": "Btn", "components": [
        {"type": "RewardVideoAdCaller_CB", "showPopup": true, "confirmationPopup": "Popup"}]},
      {"name": "Popup", "components": [{"type": "RewardedVideoConfirmationPopup_CB"}]})");
    // The pop-up starts active and needs a frame to hide itself.
    frames(1);
    EXPECT_FALSE(eng::tryFindIncludingInactive("Popup")->activeSelf()) << "hides itself first";
    fill('B', kRew);
    net('B').setNextOutcome(Outcome::Complete);
    eng::find("Btn").sendMessage("CallRewardedVideo");
    eng::Object& popup = *eng::tryFindIncludingInactive("Popup");
    EXPECT_TRUE(popup.activeSelf());
    // The video is loaded by now, so its absence shows that the request waits for the pop-up.
    EXPECT_EQ(shown('B', kRew), 0);
    popup.sendMessage("ShowRewardedAd");
    seconds(6);
    EXPECT_EQ(shown('B', kRew), 1);
    EXPECT_FALSE(popup.activeSelf()) << "the reward hides the pop-up";
}

// The second request comes before a frame has run and must neither start another video nor report
// a failure.
TEST_F(RewardedTest, TwoQuickRequestsShowOneVideo) {
    bootOnline();
    fill('B', kRew);
    listen();
    coordinator().CallRewardedAd();
    coordinator().CallRewardedAd();
    seconds(0.5f);
    EXPECT_EQ(shown('B', kRew), 1);
    // The video is still open at this point, so no outcome may have reached the listener yet.
    EXPECT_EQ(heard(), "");
}

} // namespace
