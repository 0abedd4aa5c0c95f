/*
 * Loads a scene holding one object with a chosen endTime, then steps frames to check that the
 * object turns itself inactive and that activating it again starts a new count.
 */
#include "effects/deactivationAfterTime.h"

#include "support/test_world.h"

namespace {

struct DeactivationTest : lvtest::WorldTest {
    eng::Object& timed(float endTime) {
        show(lvtest::sceneJson(
            "s", R"({"name": "o", "components": [{"type": "deactivationAfterTime", "endTime": )" +
                     std::to_string(endTime) + "}]}"));
        return eng::find("o");
    }
};

TEST_F(DeactivationTest, SwitchesItselfOffAfterItsTimeAndRestartsOnEnable) {
    auto& o = timed(0.5f);
    // Still active after 29 frames and inactive after 31, so the switch-off has to land on frame
    // 30 or 31.
    frames(29);
    EXPECT_TRUE(o.activeSelf());
    frames(2);
    EXPECT_FALSE(o.activeSelf());
    o.setActive(true);
    frames(29);
    EXPECT_TRUE(o.activeSelf()) << "the count starts again from zero";
    frames(2);
    EXPECT_FALSE(o.activeSelf());
}

TEST_F(DeactivationTest, ZeroTimeGoesOffOnTheFirstFrame) {
    auto& o = timed(0);
    EXPECT_TRUE(o.activeSelf());
    frames(1);
    EXPECT_FALSE(o.activeSelf());
}

} // namespace
