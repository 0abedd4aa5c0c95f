// A slow frame's record says which scene was shown and which steps took its time.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "eng/core/frame_stats.h"

namespace eng {
namespace {

TEST(FrameStatsTest, ASlowGapNamesItsSceneAndLongestSteps) {
    recordFrameSteps(true); // engines without a window, made by other tests, turn it off
    noteWindowOpened();
    noteFrameScene("Drying");
    noteFrameShown();
    const size_t slowBefore = frameStats().slow.size();
    // Steps repeated within a gap add up; the record keeps the longest first.
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        noteFrameStep("sprite raster");
        noteFrameStep("draw");
    }
    noteFrameShown();
    const FrameStats& f = frameStats();
    ASSERT_EQ(f.slow.size(), slowBefore + 1);
    const FrameGap& slow = f.slow.back();
    EXPECT_EQ(slow.frame, f.shown);
    EXPECT_EQ(slow.scene, "Drying");
    EXPECT_GE(slow.seconds, 0.075);
    ASSERT_FALSE(slow.steps.empty());
    EXPECT_STREQ(slow.steps.front().first, "sprite raster");
    EXPECT_GE(slow.steps.front().second, 0.075);
    EXPECT_LE(slow.steps.size(), 3u);
    EXPECT_GE(f.longest.seconds, slow.seconds);

    // A quick frame leaves no record; the steps start over with every frame shown.
    noteFrameStep("draw");
    noteFrameShown();
    EXPECT_EQ(f.slow.size(), slowBefore + 1);
}

} // namespace
} // namespace eng
