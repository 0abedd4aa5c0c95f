// The ad configuration's remote refresh, the banner routine in both banner modes, and the ad
// dialog's timing.
#include "ads/AssignAdIds_CB.h"

#include "ads/AdDialogHandler.h"
#include "ads/ClickedDetactorAds.h"
#include "ads/ads_fixture.h"
#include "eng/services/settings_store.h"

namespace {

// Checks the timed behaviour of the ad configuration: the remote refresh, the banner routine, the
// ad dialog, and input while an ad is open. The tests step simulated time to just before and just
// after a deadline and compare the state on both sides. Settings survive a restart, which the
// refresh test uses to see copied values take effect on the next start.
struct AdConfigRemoteTest : adstest::AdsFixture {};

TEST_F(AdConfigRemoteTest, ANewerUpdateCounterCopiesTheRemoteSettingsForTheNextStart) {
    struct Case {
        int stored, remote;
        bool copied;
    };
    // Only a remote counter greater than the stored one triggers the copy: 2 to 3 copies, while 3
    // to 3 and 4 to 3 leave the settings alone.
    for (Case c : {Case{0, 1, true}, Case{2, 3, true}, Case{3, 3, false}, Case{4, 3, false}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " -> " + std::to_string(c.remote));
        auto& s = engine->settings(); // this start's store; restart() makes a new one
        // Stored before boot, because the configuration reads its values while starting.
        s.setInt("updateCounter", c.stored);
        s.setInt("Show_CB", 0);
        s.setString("orvaneBanner", "old");
        s.setString("vistraId", "");
        boot();
        remote("updateCounter", c.remote);
        remote("orvaneBanner", "new-banner");
        remote("vistraId", "777");
        remote("Show_CB", 1);
        remote("show_banner", 0);
        seconds(2.9f);
        EXPECT_EQ(s.getInt("updateCounter"), c.stored) << "not before 3 s";
        // 2.9 s and 0.2 s make 3.1 s, so the two checks lie on either side of the 3 s mark.
        seconds(0.2f);
        EXPECT_EQ(s.getInt("updateCounter"), c.copied ? c.remote : c.stored);
        EXPECT_EQ(s.getString("orvaneBanner"), c.copied ? "new-banner" : "old");
        EXPECT_EQ(s.getString("vistraId"), c.copied ? "777" : "");
        // The fallback of 1 covers the cases where nothing was copied and the key may not exist.
        EXPECT_EQ(s.getInt("show_banner", 1), c.copied ? 0 : 1);
        // This flag changes in the running game, unlike the banner id checked next, which waits
        // for a restart.
        EXPECT_EQ(AssignAdIds_CB::instance->CB_Promotion, c.copied);
        EXPECT_EQ(AssignAdIds_CB::instance->orvaneBanner, "old") << "takes effect next start";
        EXPECT_TRUE(s.hasKey("StartDate"));
        restart();
        boot(); // the next start reads what was copied
        EXPECT_EQ(AssignAdIds_CB::instance->orvaneBanner, c.copied ? "new-banner" : "old");
        restart();
        // A copied 0 would otherwise last into the next round and break its check for 1. The store
        // is fetched anew because s refers to the one from before the restarts.
        engine->settings().setInt("show_banner", 1);
    }
}

TEST_F(AdConfigRemoteTest, TheBannerRoutineRequestsABannerOnlyInShowMode) {
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        bootOnline(R"(, "showBanner": )" + std::to_string(mode));
        // Filled in both modes, so a missing banner is due to the mode and not to an empty
        // network.
        fill('B', eng::ads::AdKind::Banner);
        seconds(2.5f); // the routine's request after a second, then the banner's load
        EXPECT_EQ(engine->ads().b().bannerState(), mode ? "shown" : "none");
        EXPECT_EQ(net('B').bannerOnScreen(), mode == 1);
        restart();
    }
}

TEST_F(AdConfigRemoteTest, TheDialogLocksAtOnceShowsAfterASecondAndShrinksAwayInHalfASecond) {
    bootOnline("", R"({"name": "Play", "components": [{"type": "BoxCollider2D"},
        {"type": "ClickedDetactorAds"}]},
      {"name": "Dialog", "active": false, "children": [{"name": "Panel"}]},
      {"name": "Handler", "components": [{"type": "AdDialogHandler", "Buttons": ["Play"],
        "adDialog": "Dialog"}]})");
    seconds(1.5f);
    ASSERT_EQ(engine->ads().b().bannerState(), "shown");
    eng::Object& play = eng::find("Play");
    eng::Object& dialog = *eng::tryFindIncludingInactive("Dialog");
    eng::find("Handler").sendMessage("ShowAdDialogHelper");
    EXPECT_FALSE(play.get<eng::BoxCollider2D>().enabled());
    EXPECT_FALSE(play.get<ClickedDetactorAds>().enabled());
    // 0.95 s and then 0.1 s bracket the one-second delay; the closing below is bracketed around
    // half a second in the same way.
    seconds(0.95f);
    EXPECT_FALSE(dialog.activeSelf());
    seconds(0.1f);
    EXPECT_TRUE(dialog.activeSelf());
    EXPECT_EQ(engine->ads().b().bannerState(), "hidden");
    eng::find("Handler").sendMessage("HideAdDialogHelper");
    // The buttons are freed as soon as hiding begins, while the dialog itself is still shrinking.
    EXPECT_TRUE(play.get<eng::BoxCollider2D>().enabled());
    EXPECT_TRUE(play.get<ClickedDetactorAds>().enabled());
    seconds(0.45f);
    EXPECT_TRUE(dialog.activeSelf());
    EXPECT_LT(dialog.child(0).localScale().x, 0.2f);
    seconds(0.1f);
    EXPECT_FALSE(dialog.activeSelf());
    EXPECT_EQ(engine->ads().b().bannerState(), "shown");
    EXPECT_EQ(logsContaining("make Sound And play button disbale", eng::LogType::Error), 1);
    // A second opening shows the dialog at its own size again; opening it while it is still
    // shrinking away keeps it open.
    for (float closingFor : {1.0f, 0.2f}) {
        SCOPED_TRACE(closingFor);
        eng::find("Handler").sendMessage("ShowAdDialogHelper");
        seconds(1.05f);
        ASSERT_TRUE(dialog.activeSelf());
        EXPECT_EQ(dialog.child(0).localScale().x, 1);
        EXPECT_EQ(dialog.child(0).localScale().y, 1);
        eng::find("Handler").sendMessage("HideAdDialogHelper");
        seconds(closingFor);
    }
    eng::find("Handler").sendMessage("ShowAdDialogHelper");
    seconds(1.05f);
    // Runs well past the moment when the interrupted closing would have switched the dialog off.
    seconds(1);
    EXPECT_TRUE(dialog.activeSelf()) << "the earlier closing does not put it away";
    EXPECT_EQ(dialog.child(0).localScale().x, 1);
    EXPECT_FALSE(play.get<eng::BoxCollider2D>().enabled()) << "locked while it is open";
}

TEST_F(AdConfigRemoteTest, ADragHeldWhenAnAdOpensIsReleasedToTheScene) {
    bootOnline();
    fill('B', eng::ads::AdKind::Interstitial);
    std::vector<eng::InputEvent> events{{eng::InputEvent::Type::PointerDown, {10, 10}}};
    // The scene holds a press; a modal ad opens; the release still reaches the scene, and a new
    // press goes to the ad.
    engine->overlay().filterInput(events, false);
    ASSERT_EQ(events.size(), 1u);
    AssignAdIds_CB::instance->CallInterstitialAd(Adspref::GameEnd, false);
    seconds(0.3f);
    ASSERT_TRUE(engine->overlay().modal());
    events = {{eng::InputEvent::Type::PointerMove, {20, 20}},
              {eng::InputEvent::Type::PointerUp, {20, 20}},
              {eng::InputEvent::Type::PointerDown, {30, 30}},
              {eng::InputEvent::Type::Back, {}}};
    engine->overlay().filterInput(events, true);
    // Of the four events two remain, the release being the last: the new press and the back key
    // are kept from the scene.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].type, eng::InputEvent::Type::PointerUp);
    EXPECT_FALSE(engine->overlay().modal()) << "the back key closed the ad";
}

} // namespace
