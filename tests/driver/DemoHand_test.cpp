// The demo's hand shows each kind of touch as what it is: a tap as a short press, a press held
// in place as a widening ring, a swipe as the hand flicking along its path with a trail, and the
// script's swipes reach the hand as they reach the game.
#include "driver/DemoHand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "driver/Script.h"
#include "driver/ScriptRun.h"
#include "driver/driver_support.h"

namespace {

using driver::DemoHand;

// The widest circle drawn under the hand (the press ring, the hold ring, trail marks).
float widestRing(const eng::RenderList& f) {
    float w = 0;
    for (auto& d : f.items)
        if (d.sprite == "common/soft_circle") w = std::max(w, d.size.x);
    return w;
}
int circles(const eng::RenderList& f) {
    return static_cast<int>(std::count_if(
        f.items.begin(), f.items.end(), [](auto& d) { return d.sprite == "common/soft_circle"; }));
}

TEST(DemoHand, AHoldWidensItsRingWhereATapStaysSmall) {
    DemoHand tap, hold;
    tap.press({300, 300});
    tap.tick();
    hold.press({300, 300});
    float ringBefore = 0;
    for (int i = 0; i < DemoHand::kHoldFrames + 20; ++i) {
        hold.tick();
        if (i == DemoHand::kHoldFrames + 5) ringBefore = widestRing(hold.drawnOver({}));
    }
    float tapRing = widestRing(tap.drawnOver({}));
    EXPECT_GT(tapRing, 0) << "a press shows";
    EXPECT_EQ(circles(tap.drawnOver({})), 1) << "a tap: the press ring only";
    EXPECT_EQ(circles(hold.drawnOver({})), 2);
    EXPECT_GT(widestRing(hold.drawnOver({})), ringBefore) << "the hold ring keeps widening";
    EXPECT_GT(widestRing(hold.drawnOver({})), tapRing * 1.2f);
    hold.release({300, 300});
    EXPECT_EQ(circles(hold.drawnOver({})), 0) << "let go: no ring";
    EXPECT_EQ(hold.heldFrames(), 0);
}

TEST(DemoHand, ASwipeFlicksTheHandAlongItsPathAndLeavesATrail) {
    struct Case {
        eng::Vec2 delta;
    };
    for (Case c : {Case{{-300, 0}}, Case{{300, 0}}, Case{{0, 300}}, Case{{0, -300}}}) {
        SCOPED_TRACE(std::to_string(c.delta.x) + "," + std::to_string(c.delta.y));
        DemoHand h;
        h.press({640, 360});
        auto path = h.swipePath(c.delta, 18);
        ASSERT_EQ(path.size(), 18u);
        float last = 0;
        for (eng::Vec2 p : path) {
            float along = (p.x - 640) * c.delta.x + (p.y - 360) * c.delta.y;
            EXPECT_GE(along, last) << "always onward";
            last = along;
            h.swipeTo(p);
        }
        EXPECT_EQ(h.at().x, 640 + c.delta.x);
        EXPECT_EQ(h.at().y, 360 + c.delta.y);
        EXPECT_GT(circles(h.drawnOver({})), 10) << "the way it came, as a trail";
        // The script lifts the finger where it pressed; the hand lifts where the swipe ended.
        h.release({640, 360});
        EXPECT_EQ(h.at().x, 640 + c.delta.x);
        for (int i = 0; i < 30; ++i)
            h.tick();
        EXPECT_EQ(circles(h.drawnOver({})), 0) << "the trail fades";
    }
}

TEST(DemoHand, TheScriptsSwipesReachTheHooksWithTheirMovement) {
    std::ostringstream out;
    driver::ScriptRun run("swipes", drivertest::fixtureOptions(), out);
    std::vector<eng::Vec2> seen;
    driver::RunHooks hooks;
    hooks.onSwipe = [&](eng::Engine&, eng::Vec2 d) { seen.push_back(d); };
    run.setHooks(std::move(hooks));
    ASSERT_EQ(run.run(driver::parseScript("start\nswipe left\nswipe up\n")), driver::kPassed)
        << out.str();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_LT(seen[0].x, -100);
    EXPECT_GT(seen[1].y, 100);
}

} // namespace
