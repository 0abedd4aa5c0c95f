#include "effects/TwirlScaleHelper.h"
#include <cmath>

#include "effects/TwirlScaleHelperSplash.h"
#include "support/test_world.h"

namespace {

struct ScaleHelperTest : lvtest::WorldTest {
    eng::Object& grower(const std::string& type, const std::string& fields,
                        const char* scale = "[1, 1, 3]") {
        show(lvtest::sceneJson("s",
                               R"({"name": "grower", "scale": )" + std::string(scale) +
                                   R"(, "components": [{"type": ")" + type +
                                   R"(", "EaseType": "linear", "EndPoint": [2, 4, 9], "time": 1)" +
                                   fields + "}]}"));
        return eng::find("grower");
    }
    eng::Vec3 scale() { return eng::tryFindIncludingInactive("grower")->localScale(); }
};

TEST_F(ScaleHelperTest, ScalesXAndYToTheEndPointAndKeepsZ) {
    for (const char* type : {"TwirlScaleHelper", "TwirlScaleHelperSplash"}) {
        SCOPED_TRACE(type);
        grower(type, "");
        seconds(0.5f);
        // Halfway from 1 to 2 is 1.5. One frame moves x by about 0.017, so the tolerance allows
        // nearly two frames.
        EXPECT_NEAR(scale().x, 1.5, 0.03);
        seconds(0.6f);
        EXPECT_EQ(scale(), eng::Vec3(2, 4, 3));
    }
}

TEST_F(ScaleHelperTest, ScaleFromStartsAtTheEndPointAndComesBack) {
    grower("TwirlScaleHelper", R"(, "toTransform": 1)");
    // No frames are run here, because the jump to the end point must already have happened when
    // the scene is shown.
    EXPECT_EQ(scale(), eng::Vec3(2, 4, 3));
    seconds(1.1f);
    EXPECT_EQ(scale(), eng::Vec3(1, 1, 3));
}

TEST_F(ScaleHelperTest, DisabledItCollapsesAndEachEnableGrowsItFromZero) {
    auto& o = grower("TwirlScaleHelper", "");
    seconds(1.1f);
    o.setActive(false);
    EXPECT_EQ(scale(), eng::Vec3(0, 0, 0));
    o.setActive(true);
    seconds(0.5f);
    // Growing from zero, x is at 1 of 2 and y at 2 of 4 after half the time.
    EXPECT_NEAR(scale().x, 1, 0.03);
    EXPECT_NEAR(scale().y, 2, 0.05);
    seconds(0.6f);
    // The collapse also cleared z, and since the tween leaves z alone it stays 0 instead of
    // returning to 3.
    EXPECT_EQ(scale(), eng::Vec3(2, 4, 0));
}

TEST_F(ScaleHelperTest, SplashVariantPlaysOnceAndIgnoresDisabling) {
    auto& o = grower("TwirlScaleHelperSplash", "");
    seconds(1.1f);
    o.setActive(false);
    EXPECT_EQ(scale(), eng::Vec3(2, 4, 3));
    // Moved away from the end point so that a replay after the enable would be visible.
    o.setLocalScale({1, 1, 1});
    o.setActive(true);
    seconds(1.1f);
    EXPECT_EQ(scale(), eng::Vec3(1, 1, 1)) << "start runs only once";
}

} // namespace
