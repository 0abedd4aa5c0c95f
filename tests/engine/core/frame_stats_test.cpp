// A slow frame's record says which scene was shown and which steps took its time.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <time.h>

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
    EXPECT_LT(slow.cpuSeconds, slow.seconds); // asleep, the game did no work

    // Work shows as processor time, and the busiest gap is kept.
    auto cpu = [] {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
    };
    const size_t busyBefore = f.busy.size();
    const double start = cpu();
    volatile unsigned spin = 0;
    while (cpu() - start < 0.06)
        spin = spin + 1;
    noteFrameStep("draw");
    noteFrameShown();
    EXPECT_GE(f.busiest.cpuSeconds, 0.06);
    ASSERT_EQ(f.busy.size(), busyBefore + 1);
    EXPECT_EQ(f.busy.back().frame, f.shown);
    EXPECT_EQ(f.busiest.frame, f.shown);
    EXPECT_STREQ(f.busiest.steps.front().first, "draw");

    // A quick frame leaves no record; the steps start over with every frame shown.
    const size_t slowNow = f.slow.size();
    noteFrameStep("draw");
    noteFrameShown();
    EXPECT_EQ(f.slow.size(), slowNow);
}

} // namespace
} // namespace eng
