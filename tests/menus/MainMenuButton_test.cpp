/*
 * Launches the main menu, scene 1, and drives it by taps and the back key, checking the panels,
 * sound, links and the way into play. Much of the behaviour hangs on stored settings: escbtn
 * remembers whether the next back press opens or closes, RateUs picks the panel and sounds sets
 * the volume. A launch without presets keeps what the previous one stored, which is how the
 * restart cases work. While a panel is open the menu's controls are blocked as a group, so the
 * fixture reads them as a single on or off state.
 */
#include <gtest/gtest.h>

#include "ads/AssignAdIds_CB.h"
#include "ads/ClickedDetactorAds.h"
#include "eng/core/colliders.h"
#include "eng/core/sprite_renderer.h"
#include "menus/MainMenuButton.h"
#include "menus/menus_test_support.h"
#include "scenes/loading/SplashScr.h"

using namespace menus_test;

namespace {

const char* kMenuControls[] = {"SoundBtn", "StoreBtn", "MoreGamesBtn", "PrivacyBtn", "ExitBtn"};

struct MainMenuTest : MenuWorld {
    MainMenuButton& menu() { return at("MainMenu").get<MainMenuButton>(); }
    bool controlsEnabled() {
        bool all = true, none = true;
        for (const char* c : kMenuControls) {
            eng::Object& o = at(std::string("MainMenu/") + c);
            // A control counts as on when both its click detector and its collider are enabled;
            // one of them alone is not enough.
            bool on =
                o.get<ClickedDetactorAds>().enabled() && o.get<eng::BoxCollider2D>().enabled();
            // Both flags start true, and a mixed group clears both. Four controls on and one off,
            // for example, makes all false through the fifth and none false through the others,
            // and the expectation below fails.
            all = all && on;
            none = none && !on;
        }
        EXPECT_TRUE(all || none) << "controls half blocked";
        return all;
    }
    bool rateUsOpen() { return at("MainMenu/RateUsPanel").activeSelf(); }
    bool exitOpen() { return at("MainMenu/ExitPanel").activeSelf(); }
    std::string soundPicture() { return at("MainMenu/SoundBtn").get<eng::SpriteRenderer>().sprite; }
    std::string soundMessage() {
        return at("MainMenu/SoundBtn").get<ClickedDetactorAds>().SendMessageToTraget;
    }
};

} // namespace

TEST_F(MainMenuTest, BackKeyOpensTheRateUsPanelUntilThePlayerRatedThenTheExitPanel) {
    struct Case {
        bool rated;
        const char* panel;
    } cases[] = {{false, "RateUsPanel"}, {true, "ExitPanel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        std::vector<std::pair<std::string, int>> preset = {{"PrivacyPolicy", 1}};
        // The stored RateUs value alone makes the difference between the two cases.
        if (c.rated) preset.push_back({"RateUs", 1});
        launch(1, preset);
        ASSERT_TRUE(controlsEnabled());

        back();
        EXPECT_TRUE(at(std::string("MainMenu/") + c.panel).activeSelf());
        // The two booleans add up to the number of open panels, so this also rules out both being
        // open at once.
        EXPECT_EQ(rateUsOpen() + exitOpen(), 1);
        EXPECT_TRUE(menu().DialgouOpen);
        EXPECT_FALSE(controlsEnabled());
        // The toggle is stored as 1 while the back key's panel is open, and the second press sets
        // it to 0 again.
        EXPECT_EQ(settings().getInt("escbtn"), 1);

        back();
        EXPECT_FALSE(rateUsOpen());
        EXPECT_FALSE(exitOpen());
        EXPECT_FALSE(menu().DialgouOpen);
        EXPECT_TRUE(controlsEnabled());
        EXPECT_EQ(settings().getInt("escbtn"), 0);
    }
}

TEST_F(MainMenuTest, PanelClosedByItsOwnControlLeavesTheToggleSoTheNextBackOnlyResetsIt) {
    launch(1, {{"PrivacyPolicy", 1}});
    back();
    ASSERT_TRUE(rateUsOpen());
    tap("MainMenu/RateUsPanel/LaterBtn");
    EXPECT_FALSE(rateUsOpen());
    EXPECT_TRUE(controlsEnabled());
    // The panel's own button closes it without touching the toggle, which still says open. The
    // next back press therefore takes the closing branch, and it needs one more to show the panel
    // again.
    EXPECT_EQ(settings().getInt("escbtn"), 1);

    back(); // only resets the toggle
    EXPECT_FALSE(rateUsOpen());
    EXPECT_EQ(settings().getInt("escbtn"), 0);
    back();
    EXPECT_TRUE(rateUsOpen());
}

TEST_F(MainMenuTest, QuittingFromTheExitPanelQuitsAndKeepsTheToggleForTheNextLaunch) {
    launch(1, {{"PrivacyPolicy", 1}, {"RateUs", 1}});
    tap("MainMenu/ExitBtn");
    ASSERT_TRUE(exitOpen());
    EXPECT_FALSE(controlsEnabled());
    back(); // the back key closes what a control opened
    EXPECT_FALSE(exitOpen());
    // The earlier back press closed the panel and reset the toggle, so this one opens the panel
    // and leaves the toggle at 1 when the player quits.
    back();
    ASSERT_TRUE(exitOpen());
    EXPECT_FALSE(engine->quitRequested());
    tap("MainMenu/ExitPanel/QuitBtn");
    EXPECT_TRUE(engine->quitRequested());

    // Without presets the stored values survive, so the new launch starts with escbtn at 1 and no
    // panel open. The first back press is spent on setting it to 0.
    launch(1);
    EXPECT_EQ(settings().getInt("escbtn"), 1);
    back();
    EXPECT_FALSE(exitOpen());
    EXPECT_EQ(settings().getInt("escbtn"), 0);
}

TEST_F(MainMenuTest, BackKeyCountsOnlyOnTheFrameItIsPressed) {
    launch(1, {{"PrivacyPolicy", 1}});
    back();
    // Thirty frames without a new press must not flip the toggle again, which would close the
    // panel straight away.
    frames(30);
    EXPECT_TRUE(rateUsOpen());
    EXPECT_EQ(settings().getInt("escbtn"), 1);
}

TEST_F(MainMenuTest, SoundSwitchFollowsTheStoredValueAndSurvivesARestart) {
    launch(1, {{"PrivacyPolicy", 1}, {"sounds", 1}});
    EXPECT_EQ(soundPicture(), "common/button_sound_on");
    EXPECT_FLOAT_EQ(engine->listenerVolume(), 1);

    tap("MainMenu/SoundBtn");
    EXPECT_EQ(soundPicture(), "common/button_sound_off");
    EXPECT_FLOAT_EQ(engine->listenerVolume(), 0);
    // The button holds the message for its next tap, so it names the opposite of the current
    // state: with sound off it says Enable_Sound.
    EXPECT_EQ(soundMessage(), "Enable_Sound");
    EXPECT_EQ(settings().getInt("sounds"), 0);

    launch(1);
    EXPECT_EQ(soundPicture(), "common/button_sound_off");
    EXPECT_FLOAT_EQ(engine->listenerVolume(), 0);
    // The first tap after a restart with sound off turns it on.
    EXPECT_EQ(soundMessage(), "Enable_Sound");
    tap("MainMenu/SoundBtn");
    EXPECT_EQ(soundPicture(), "common/button_sound_on");
    EXPECT_FLOAT_EQ(engine->listenerVolume(), 1);
    EXPECT_EQ(soundMessage(), "Disable_Sound");
    EXPECT_EQ(settings().getInt("sounds"), 1);
}

TEST_F(MainMenuTest, UnknownStoredSoundValueKeepsWhatTheSceneShows) {
    // The value 5 is neither on nor off, so no branch applies and the picture, message and full
    // volume stay as they were.
    launch(1, {{"PrivacyPolicy", 1}, {"sounds", 5}});
    EXPECT_EQ(soundPicture(), "common/button_sound_on");
    EXPECT_EQ(soundMessage(), "Disable_Sound");
    EXPECT_FLOAT_EQ(engine->listenerVolume(), 1);
}

TEST_F(MainMenuTest, LinksOpenTheConfiguredPages) {
    launch(1, {{"PrivacyPolicy", 1}});
    tap("MainMenu/StoreBtn");
    tap("MainMenu/MoreGamesBtn");
    tap("MainMenu/PrivacyBtn");
    // The list is compared in tap order, so a link wired to the wrong button fails as well as a
    // missing one.
    EXPECT_EQ(urls(), (std::vector<std::string>{kStoreLink, kMoreGamesLink, kPrivacyLink}));
    // This is the same value that makes the back key open the exit panel instead of asking for a
    // rating.
    EXPECT_EQ(settings().getInt("RateUs"), 1);
    EXPECT_EQ(logged("Rate us"), 1);
    EXPECT_EQ(logged("More game"), 1);
}

TEST_F(MainMenuTest, AnEmptyLinkIsReportedAndOpensNothing) {
    launch(1, {{"PrivacyPolicy", 1}});
    // The link is cleared after launch on the live component, so the tap has to read the current
    // value and not a copy made at the start.
    at("AdConfig").get<AssignAdIds_CB>().moreGames.clear();
    tap("MainMenu/MoreGamesBtn");
    EXPECT_TRUE(urls().empty());
    int warnings = 0;
    // Each comparison adds 0 or 1, which counts the warnings that mention the link by name;
    // exactly one is expected.
    for (auto& e : logs)
        warnings +=
            e.type == eng::LogType::Warning && e.message.find("more games") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(MainMenuTest, PlayBlocksTheMenuAndGoesThroughTheBarToTheWashOneSecondLater) {
    launch(1, {{"PrivacyPolicy", 1}});
    menu().object().sendMessage("playgame");
    EXPECT_EQ(logged("play game"), 1);
    EXPECT_FALSE(controlsEnabled());
    // SceneNo holds the final destination, 3, while the scene loaded next is the bar at index 2,
    // which goes on from there.
    EXPECT_EQ(SplashScr::SceneNo, 3);
    // The change is due after one second: at 0.9 s the menu is still active, at 1.1 s the bar has
    // replaced it.
    seconds(0.9f);
    EXPECT_EQ(eng::activeSceneIndex(), 1);
    seconds(0.2f);
    EXPECT_EQ(eng::activeSceneIndex(), 2);
}
