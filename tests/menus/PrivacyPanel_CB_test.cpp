/*
 * Tests the privacy prompt of the home scene, build index 1, running on the real MainMenu
 * template. The tests begin with launch(), drive the menu by taps and the back key, then read the
 * result from the scene and from the stored settings. Those settings outlive a restart, which is
 * how an acceptance reaches a later launch.
 */
#include <gtest/gtest.h>

#include "ads/ClickedDetactorAds.h"
#include "eng/core/colliders.h"
#include "menus/menus_test_support.h"

using namespace menus_test;

namespace {
struct PrivacyTest : MenuWorld {
    bool soundControlWorks() {
        eng::Object& o = at("MainMenu/SoundBtn");
        // Both components have to be enabled for a true result; one of them off is enough to count
        // as blocked.
        return o.get<ClickedDetactorAds>().enabled() && o.get<eng::BoxCollider2D>().enabled();
    }
    bool panelShown() { return at("MainMenu/PrivacyPanel").activeSelf(); }
};
} // namespace

TEST_F(PrivacyTest, FirstLaunchBlocksTheMenuAndTheBackKeyUntilAccepted) {
    launch(1, {{"sounds", 1}});
    ASSERT_TRUE(panelShown());
    EXPECT_FALSE(soundControlWorks());

    // The panel's backdrop takes a touch on the sound switch.
    eng::Vec2 p = screen(at("MainMenu/SoundBtn").position());
    engine->inject({eng::InputEvent::Type::PointerDown, p});
    engine->inject({eng::InputEvent::Type::PointerUp, p});
    frames(2);
    EXPECT_EQ(settings().getInt("sounds"), 1);

    // The back key does nothing: no panel comes over the prompt, and the menu's own back-key
    // state stays as it was.
    back();
    EXPECT_FALSE(at("MainMenu/ExitPanel").activeSelf());
    EXPECT_TRUE(panelShown());
    back();
    EXPECT_FALSE(at("MainMenu/ExitPanel").activeSelf());
    EXPECT_FALSE(at("MainMenu/RateUsPanel").activeSelf());
    EXPECT_FALSE(settings().hasKey("escbtn"));
    EXPECT_FALSE(soundControlWorks());

    tap("MainMenu/PrivacyPanel/AcceptBtn");
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(soundControlWorks());
    EXPECT_EQ(settings().getInt("PrivacyPolicy"), 1);
    // The key that did nothing twice above now opens a panel, so the earlier checks did not pass
    // merely because back() has no effect.
    back();
    EXPECT_TRUE(at("MainMenu/RateUsPanel").activeSelf());
}

TEST_F(PrivacyTest, AcceptedPanelStaysAwayOnLaterLaunches) {
    launch(1);
    tap("MainMenu/PrivacyPanel/AcceptBtn");
    // No preset is given: the acceptance this launch finds can only come from the tap before it.
    launch(1);
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(soundControlWorks());
}

TEST_F(PrivacyTest, ReadOpensThePolicyWithoutAccepting) {
    launch(1);
    tap("MainMenu/PrivacyPanel/ReadBtn");
    EXPECT_EQ(urls(), std::vector<std::string>{kPrivacyLink});
    EXPECT_TRUE(panelShown());
    EXPECT_FALSE(settings().hasKey("PrivacyPolicy"));
}
