// The catch game's loading bar fills in 200 frames whatever the frame time, then moves the
// camera to the game area and starts the game.
#include <gtest/gtest.h>

#include "eng/core/tap_button.h"
#include "eng/core/ui_image.h"
#include "eng/core/world.h"
#include "scenes/drying/HaningMiniGame.h"
#include "scenes/drying/SplashScr2.h"
#include "scenes/drying/drying_fixture.h"

namespace dryingtest {
namespace {

using SplashScr2Test = DryingFixture;

TEST_F(SplashScr2Test, FillsIn200FramesWhateverTheFrameTime) {
    for (float scale : {1.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        openDrying();
        eng::setTimeScale(scale);
        at("splash").get<SplashScr2>().setEnabled(true);
        EXPECT_TRUE(at("loadingScreen").activeSelf());
        EXPECT_FALSE(at("CoinHandler").child(1).get<eng::TapButton>().enabled());
        frames(200);
        EXPECT_FLOAT_EQ(at("barFill").get<eng::UIImage>().fill(), 1);
        EXPECT_FALSE(at("MiniGame").get<HaningMiniGame>().enabled());
        frames(1);
        EXPECT_TRUE(at("MiniGame").get<HaningMiniGame>().enabled());
        EXPECT_FALSE(at("splash").get<SplashScr2>().enabled());
        EXPECT_FALSE(at("loadingScreen").activeSelf());
        EXPECT_EQ(at("stageCamera").position().x, 30);
        EXPECT_TRUE(at("Box").activeSelf());
        eng::setTimeScale(1);
    }
}

} // namespace
} // namespace dryingtest
