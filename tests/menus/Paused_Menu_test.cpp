/*
 * Drives the pause pop-up in the game scenes and checks that it freezes time and sound, restores
 * them on closing, and leads on to other scenes or links. Opening sets the time scale to 0, so the
 * close a fifth of a second later has to run on real time. Scene changes follow one second after
 * the tap, when the pop-up is already gone. Sound and rating choices are kept in the stored
 * settings, which carry them into the next scene and the main menu.
 */
#include <gtest/gtest.h>

#include "ads/ClickedDetactorAds.h"
#include "menus/Paused_Menu.h"
#include "menus/menus_test_support.h"

using namespace menus_test;

namespace {
struct PauseTest : MenuWorld {
    eng::Object& popUp() { return at("RewardedVideoCaller/PausePopUp"); }
    bool pauseControlOn() {
        return at("RewardedVideoCaller/PauseBtn").get<ClickedDetactorAds>().enabled();
    }
    void pause() {
        tap("RewardedVideoCaller/PauseBtn");
        // A failed assertion here leaves the helper but not the test that called it, so the checks
        // after the call still run.
        ASSERT_TRUE(popUp().activeSelf());
    }
    bool soundOnShown() { return at("RewardedVideoCaller/PausePopUp/SoundOnBtn").activeSelf(); }
    bool soundOffShown() { return at("RewardedVideoCaller/PausePopUp/SoundOffBtn").activeSelf(); }
};
} // namespace

TEST_F(PauseTest, PauseControlOpensThePopUpAndCannotBeTappedAgain) {
    launch(3);
    ASSERT_FALSE(popUp().activeSelf());
    ASSERT_TRUE(pauseControlOn());
    pause();
    EXPECT_FALSE(pauseControlOn());
    EXPECT_EQ(logged("Paused Fun Activate"), 1);
    EXPECT_EQ(logged("move PausePopUp"), 1);
    // The game behind "Paused" stands still and is silent.
    EXPECT_FLOAT_EQ(eng::timeScale(), 0);
    EXPECT_TRUE(engine->audioPaused());
}

TEST_F(PauseTest, ResumeClosesAFifthOfARealSecondLaterAndRestoresTimeAndSound) {
    launch(3);
    pause();
    tap("RewardedVideoCaller/PausePopUp/ResumeBtn");
    EXPECT_EQ(logged("cross button + resume"), 1);
    // The close is due at 0.2 s: at 0.15 s the pop-up is still open with time stopped, and at 0.25
    // s it is closed with time and sound running.
    seconds(0.15f);
    EXPECT_TRUE(popUp().activeSelf());
    EXPECT_FLOAT_EQ(eng::timeScale(), 0);
    seconds(0.1f);
    EXPECT_FALSE(popUp().activeSelf());
    EXPECT_TRUE(pauseControlOn());
    EXPECT_FLOAT_EQ(eng::timeScale(), 1);
    EXPECT_FALSE(engine->audioPaused());
    EXPECT_EQ(settings().getInt("pause"), 0);
    // Looking for the key tells a stored zero from a value that was never written.
    EXPECT_TRUE(settings().hasKey("pause"));
    pause(); // and it opens again
}

TEST_F(PauseTest, ResumeTwiceInQuickSuccessionStaysClosed) {
    launch(3);
    pause();
    auto& pm = at("RewardedVideoCaller").get<Paused_Menu>();
    pm.PanelOff();
    frames(3);
    // The second call comes three frames after the first, while its delayed close is still
    // pending. Both may run to the end, but the result must be one closed pop-up, an enabled pause
    // control and no exception.
    pm.PanelOff();
    seconds(0.5f);
    EXPECT_FALSE(popUp().activeSelf());
    EXPECT_TRUE(pauseControlOn());
    EXPECT_EQ(exceptions(), 0);
}

TEST_F(PauseTest, HomeBackAndRestartCloseThePopUpThenChangeTheSceneAfterOneSecond) {
    struct Case {
        const char* control;
        const char* line;
        // The scene indexes before and after the tap. The back button steps from 6 to 5 but from 3
        // straight to the menu at 1, and restart keeps the index at 5.
        int from, to;
    } cases[] = {
        {"HomeBtn", "Go to the Home Screen (MainMenu)", 4, 1},
        {"BackBtn", "Go to the Previous Page ", 3, 1}, // the wash's own back goes home
        {"BackBtn", "Go to the Previous Page ", 6, 5},
        {"RestartBtn", "Reload the Current Scene ", 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " from " + std::to_string(c.from));
        launch(c.from, {{"PrivacyPolicy", 1}});
        pause();
        // A restart ends on the same index, so the index cannot show that anything happened. A
        // different handle proves that the scene's objects were built anew.
        eng::Handle before = at("RewardedVideoCaller").handle();
        tap(std::string("RewardedVideoCaller/PausePopUp/") + c.control);
        EXPECT_EQ(logged(c.line), 1);
        seconds(0.3f); // the close comes 0.2 s after the tap, game time standing still
        EXPECT_FALSE(popUp().activeSelf());
        EXPECT_FLOAT_EQ(eng::timeScale(), 1);
        EXPECT_FALSE(engine->audioPaused());
        // By now 0.9 s have passed since the tap and the old scene must still be active; another
        // 0.2 s goes past the one-second mark.
        seconds(0.6f);
        EXPECT_EQ(eng::activeSceneIndex(), c.from);
        seconds(0.2f);
        EXPECT_EQ(eng::activeSceneIndex(), c.to);
        if (c.to == c.from) {
            EXPECT_NE(at("RewardedVideoCaller").handle(), before);
        }
        // The pause control exists in the game scenes, which start at index 3; the menu at 1 has
        // none to look up.
        if (c.to >= 3) {
            EXPECT_TRUE(pauseControlOn());
        }
        // The back button's line is expected once in each of two cases, so lines left from the
        // first would make the second count 2.
        logs.clear();
    }
}

TEST_F(PauseTest, SoundControlsSwitchTheListenerAndTheStoredValue) {
    launch(3);
    // The visible control is the one that can be used next: SoundOff while sound is on, SoundOn
    // while it is off. The two swap places on each tap.
    EXPECT_TRUE(soundOffShown());
    EXPECT_FALSE(soundOnShown());
    pause();
    tap("RewardedVideoCaller/PausePopUp/SoundOffBtn");
    EXPECT_FLOAT_EQ(engine->listenerVolume(), 0);
    EXPECT_TRUE(soundOnShown());
    EXPECT_FALSE(soundOffShown());
    EXPECT_EQ(settings().getInt("sounds"), 0);
    tap("RewardedVideoCaller/PausePopUp/SoundOnBtn");
    EXPECT_FLOAT_EQ(engine->listenerVolume(), 1);
    EXPECT_TRUE(soundOffShown());
    EXPECT_EQ(settings().getInt("sounds"), 1);
}

TEST_F(PauseTest, SoundOffCarriesIntoTheNextSceneAndTheHomeMenu) {
    launch(3, {{"PrivacyPolicy", 1}});
    pause();
    tap("RewardedVideoCaller/PausePopUp/SoundOffBtn");
    tap("RewardedVideoCaller/PausePopUp/RestartBtn");
    // This passes both the 0.2 s close and the one-second scene change, so the pop-up looked up
    // next belongs to the reloaded scene.
    seconds(1.1f);
    ASSERT_EQ(eng::activeSceneIndex(), 3);
    EXPECT_TRUE(soundOnShown()); // the new pop-up offers to turn sound back on
    pause();
    tap("RewardedVideoCaller/PausePopUp/HomeBtn");
    seconds(1.1f);
    ASSERT_EQ(eng::activeSceneIndex(), 1);
    // The menu's sound button picks up the same stored value, so it offers to turn sound on and
    // the volume stays at 0.
    EXPECT_EQ(at("MainMenu/SoundBtn").get<ClickedDetactorAds>().SendMessageToTraget,
              "Enable_Sound");
    EXPECT_FLOAT_EQ(engine->listenerVolume(), 0);
}

TEST_F(PauseTest, RateAndMoreGamesOpenTheirLinks) {
    launch(4);
    pause();
    tap("RewardedVideoCaller/PausePopUp/RateBtn");
    EXPECT_EQ(settings().getInt("RateUs"), 1);
    // The rating link opens on the tap itself, without waiting.
    EXPECT_EQ(urls(), std::vector<std::string>{kStoreLink});
    tap("RewardedVideoCaller/PausePopUp/MoreGamesBtn");
    // The second link is delayed: after 0.4 s there is still one address in the list, and by 0.6 s
    // the other has joined it, although game time stands still.
    seconds(0.4f);
    EXPECT_EQ(urls().size(), 1u);
    seconds(0.2f);
    EXPECT_EQ(urls(), (std::vector<std::string>{kStoreLink, kMoreGamesLink}));
}

TEST_F(PauseTest, BlockingSwitchesThePopUpControlsOffAndOn) {
    launch(3);
    pause();
    auto& pm = at("RewardedVideoCaller").get<Paused_Menu>();
    pm.DisableAllButtons();
    tap("RewardedVideoCaller/PausePopUp/ResumeBtn");
    // The wait is longer than the 0.2 s close delay, so a pop-up that is still open means the tap
    // was ignored and not merely late.
    seconds(0.3f);
    EXPECT_TRUE(popUp().activeSelf());
    pm.EnableAllButons();
    tap("RewardedVideoCaller/PausePopUp/ResumeBtn");
    seconds(0.3f);
    EXPECT_FALSE(popUp().activeSelf());
}
