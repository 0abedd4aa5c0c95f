// When the software canvas of a window takes a filtered copy of a sprite and when it draws it
// live from its raster.
#include "engine/backend/sdl/soft_variants.h"

#include <gtest/gtest.h>

namespace eng::sdl {
namespace {

constexpr int kSettle = 4;

TEST(SoftVariants, EachShapeOfASharedRasterHoldsOnItsOwn) {
    SoftVariants v(nullptr);
    const std::uint64_t shared = 7, pulsing = 8;
    std::vector<bool> smallHeld, bigHeld, pulseHeld;
    for (int f = 0; f < 8; ++f) {
        // Two sprites drawn from one raster at sizes of their own, and one whose size changes
        // every frame; all of them were on screen before the first frame here.
        if (f == 0) {
            v.shapeHeld(shared, 1, 1, 0, kSettle);
            v.shapeHeld(pulsing, 1, 1, 0, kSettle);
            v.endFrame();
        }
        smallHeld.push_back(v.shapeHeld(shared, 40, 40, 0, kSettle));
        bigHeld.push_back(v.shapeHeld(shared, 90, 90, 15, kSettle));
        pulseHeld.push_back(v.shapeHeld(pulsing, 50 + f, 50 + f, 0, kSettle));
        v.endFrame();
    }
    const std::vector<bool> settles{false, false, false, false, true, true, true, true};
    EXPECT_EQ(smallHeld, settles);
    EXPECT_EQ(bigHeld, settles);
    EXPECT_EQ(pulseHeld, std::vector<bool>(8, false));
}

TEST(SoftVariants, ASpriteThatAppearsGetsItsCopyAtOnce) {
    SoftVariants v(nullptr);
    EXPECT_TRUE(v.shapeHeld(3, 60, 60, 0, kSettle));
    v.endFrame();
    EXPECT_FALSE(v.shapeHeld(3, 61, 61, 0, kSettle)); // then it grows: drawn live
    for (int f = 0; f < 3; ++f)
        v.endFrame(); // gone for a while
    EXPECT_TRUE(v.shapeHeld(3, 61, 61, 0, kSettle));
    EXPECT_TRUE(v.shapeHeld(4, 10, 10, 0, 0)); // no settling: always a copy
}

} // namespace
} // namespace eng::sdl
