/*
 * Tests when the rating prompt appears over the home scene and how it closes. RateUs::counter is
 * static and counts starts of that scene within one run, so revisitHome() moves it on while
 * launch() begins it anew. The stored RateUs setting, written when the store is opened, ends the
 * prompting.
 */
#include <gtest/gtest.h>

#include "ads/ClickedDetactorAds.h"
#include "menus/MainMenuButton.h"
#include "menus/RateUs.h"
#include "menus/menus_test_support.h"

using namespace menus_test;

namespace {
struct RateUsTest : MenuWorld {
    bool prompted() { return at("MainMenu/RateUsPanel").activeSelf(); }
    /// Leaves for another scene and comes back, as one more start of the home scene.
    void revisitHome() {
        eng::loadScene(3);
        frames(2);
        eng::loadScene(1);
        frames(2);
    }
};
} // namespace

TEST_F(RateUsTest, PromptsOnTheThirdAndThenEverySecondStartUntilTheStoreWasOpened) {
    // The preset keeps the privacy prompt, which would otherwise block a first launch, out of the
    // way.
    launch(1, {{"PrivacyPolicy", 1}});
    std::vector<int> promptedAt;
    for (int start = 1; start <= 7; ++start) {
        if (start > 1) revisitHome();
        if (prompted()) promptedAt.push_back(start);
    }
    EXPECT_EQ(promptedAt, (std::vector<int>{3, 5, 7}));
    // The count is 2 after start 1 and 3 after start 2; start 3 is the first to prompt. Start 7
    // prompts too and leaves 2, so the next prompt would be due two starts later.
    EXPECT_EQ(RateUs::counter, 2);
    EXPECT_EQ(logged("4"), 3);

    tap("MainMenu/RateUsPanel/RateNowBtn");
    EXPECT_EQ(settings().getInt("RateUs"), 1);
    for (int start = 8; start <= 12; ++start) {
        revisitHome();
        EXPECT_FALSE(prompted()) << "start " << start;
    }
    // Five more starts left the count untouched: it stops once the store was opened.
    EXPECT_EQ(RateUs::counter, 2);
}

TEST_F(RateUsTest, TheCountStartsAgainWithTheProgram) {
    launch(1, {{"PrivacyPolicy", 1}});
    revisitHome();
    EXPECT_EQ(RateUs::counter, 3);
    launch(1);
    EXPECT_EQ(RateUs::counter, 2);
    EXPECT_FALSE(prompted());
}

TEST_F(RateUsTest, ItsOwnControlsCloseThePanelAndOpenTheStore) {
    launch(1, {{"PrivacyPolicy", 1}});
    RateUs& r = at("MainMenu/RateUsPrompt").get<RateUs>();
    // A first start does not prompt, so the panel is opened by hand to give HideAllPanel something
    // to close.
    at("MainMenu/RateUsPanel").setActive(true);
    r.HideAllPanel();
    EXPECT_FALSE(prompted());
    r.GoingToStore();
    EXPECT_EQ(settings().getInt("RateUs"), 1);
    EXPECT_EQ(urls(), std::vector<std::string>{kStoreLink});
}

TEST_F(RateUsTest, OverTheHomeMenuThePromptBlocksItAndOneBackPressClosesIt) {
    launch(1, {{"PrivacyPolicy", 1}});
    revisitHome();
    revisitHome();
    ASSERT_TRUE(prompted());
    EXPECT_TRUE(at("MainMenu").get<MainMenuButton>().DialgouOpen);
    EXPECT_FALSE(at("MainMenu/SoundBtn").get<ClickedDetactorAds>().enabled());
    back();
    EXPECT_FALSE(prompted());
    EXPECT_TRUE(at("MainMenu/SoundBtn").get<ClickedDetactorAds>().enabled());
}
