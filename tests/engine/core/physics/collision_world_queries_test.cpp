// Point hits (pointer picking) and ray casts.
#include <cmath>
#include <limits>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/physics/collision_world.h"
#include "engine/core/physics/physics_test_shapes.h"

namespace eng::physics {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(PointHits, FollowTheTurnedBoxNotItsBounds) {
    CollisionWorld world;
    world.set(solid(1, box({0, 0, 0}, {1, 1, 1}, aboutZ(45)))); // a diamond reaching 1.41
    // The diamond holds points with |x| + |y| up to 1.414: 1.35 is inside, 0.75 + 0.75 = 1.5 is
    // outside and 0.65 + 0.65 = 1.3 is inside again.
    EXPECT_THAT(world.pointHits({1.35f, 0}), ElementsAre(1u));
    EXPECT_THAT(world.pointHits({0.75f, 0.75f}), IsEmpty()); // inside the bounds only
    EXPECT_THAT(world.pointHits({0.65f, 0.65f}), ElementsAre(1u));
}

TEST(PointHits, TiltedBoxCastsItsFullShadow) {
    CollisionWorld world;
    // Tilted 60 degrees about x: the shadow in y reaches cos60 * 1 + sin60 * 0.2 = 0.673.
    world.set(solid(1, box({0, 0, 5}, {1, 1, 0.2f}, Quat::axisAngle({1, 0, 0}, 60))));
    // The box lies at z = 5, yet a point without z finds it: hits are judged by the shape's
    // projection along z. The points tested lie just either side of the 0.673 limit.
    EXPECT_THAT(world.pointHits({0.9f, 0.66f}), ElementsAre(1u));
    EXPECT_THAT(world.pointHits({0.9f, 0.69f}), IsEmpty());
    EXPECT_THAT(world.pointHits({0.9f, -0.66f}), ElementsAre(1u));
}

TEST(PointHits, ConcavePolygonHasNoNotch) {
    CollisionWorld world;
    world.set(solid(1, cup()));
    EXPECT_THAT(world.pointHits({1.5f, 2}), IsEmpty());
    EXPECT_THAT(world.pointHits({1.5f, 0.5f}), ElementsAre(1u));
    EXPECT_THAT(world.pointHits({2.5f, 2.9f}), ElementsAre(1u));
    EXPECT_THAT(world.pointHits({3.01f, 1}), IsEmpty());
}

// The hits lie at different heights and include a 2D shape, a trigger and solids. They are added
// as 9, 3, 6 and come back by id, not by depth or creation. Collider 7 covers the point but is
// disabled.
TEST(PointHits, ReportEveryEnabledColliderOfBothKindsSorted) {
    CollisionWorld world;
    world.set(trigger(9, rect({0, 0}, {1, 1})));
    world.set(solid(3, sphere({0.5f, 0, -2}, 0.6f)));
    world.set(solid(6, box({0, 0, 4})));
    world.set({7, box({0, 0, 0}), false, false});
    world.set(solid(8, sphere({0.5f, 0, 0}, 0.4f))); // circle ends at 0.1
    EXPECT_THAT(world.pointHits({0, 0}), ElementsAre(3u, 6u, 9u));
}

class Rays : public testing::Test {
  protected:
    CollisionWorld world;
    // Along z, box 2 spans 1.5..2.5 and box 1 spans 4.5..5.5, so a ray going up from z = -10 meets
    // box 2 after 11.5 and box 1 after 14.5. The sphere stands aside, its near side at x = 5.
    void SetUp() override {
        world.set(solid(1, box({0, 0, 5}, {1, 1, 0.5f})));
        world.set(trigger(2, box({0, 0, 2}, {1, 1, 0.5f}, aboutZ(30))));
        world.set(solid(3, sphere({6, 0, 0}, 1)));
        world.set(trigger(4, rect({0, 0}, {5, 5}))); // 2D: never hit by rays
    }
};

TEST_F(Rays, ReturnNearestHitAlongZ) {
    auto hit = world.raycast({0.2f, 0.1f, -10}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    // Box 2 is a trigger, so triggers stop rays just as solids do.
    EXPECT_EQ(hit->id, 2u);
    EXPECT_FLOAT_EQ(hit->distance, 11.5f);
    EXPECT_FLOAT_EQ(hit->point.z, 1.5f);
    EXPECT_FLOAT_EQ(hit->point.x, 0.2f);
}

TEST_F(Rays, StopAtTheLength) {
    EXPECT_FALSE(world.raycast({0, 0, -10}, {0, 0, 1}, 11.4f));
    EXPECT_TRUE(world.raycast({0, 0, -10}, {0, 0, 1}, 11.6f));
    world.setEnabled(2, false);
    // With box 2 disabled the next surface is 14.5 away, just beyond this length. The infinite
    // length below is valid and finds it.
    EXPECT_FALSE(world.raycast({0, 0, -10}, {0, 0, 1}, 14));
    auto hit = world.raycast({0, 0, -10}, {0, 0, 1}, std::numeric_limits<float>::infinity());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->id, 1u);
    EXPECT_FLOAT_EQ(hit->distance, 14.5f);
}

TEST_F(Rays, MissBesideTheTurnedBox) {
    // (0.95, 0.95) is inside box 1 but outside box 2, which is turned by 30 degrees.
    EXPECT_EQ(world.raycast({0.95f, 0.95f, -10}, {0, 0, 1}, 100)->id, 1u);
    world.remove(1);
    EXPECT_FALSE(world.raycast({0.95f, 0.95f, -10}, {0, 0, 1}, 100));
}

TEST_F(Rays, HitSpheresAndBoxesAtAnAngle) {
    // From (0, 0, 0) along (1, 0, 0): sphere 3's surface is 5 away.
    auto hit = world.raycast({0, 0, 0}, {2, 0, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->id, 3u);
    EXPECT_NEAR(hit->distance, 5, 1e-5f);
    // Diagonally down onto box 1's top face at z = 5.5, entering at (0, 0, 5.5).
    Vec3 from{-3, 0, 8.5f};
    // Covers 3 along x and 3 down z before reaching the face, hence 3 times the square root of 2,
    // about 4.24.
    hit = world.raycast(from, {1, 0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->id, 1u);
    EXPECT_NEAR(hit->distance, 3 * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(hit->point.x, 0, 1e-5f);
    EXPECT_NEAR(hit->point.z, 5.5f, 1e-5f);
}

TEST_F(Rays, StartingInsideHitsAtOnce) {
    auto hit = world.raycast({0, 0, 5}, {0, 0, 1}, 1);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->id, 1u);
    EXPECT_EQ(hit->distance, 0);
    // The start is 0.5 from the sphere's centre and so inside it; spheres follow the same rule as
    // boxes.
    EXPECT_EQ(world.raycast({6, 0.5f, 0}, {0, 1, 0}, 1)->distance, 0);
}

// A direction of zero length has no heading, and a negative or NaN length is refused too, unlike
// the infinite one accepted above.
TEST_F(Rays, RefuseBadInput) {
    EXPECT_THROW(world.raycast({0, 0, 0}, {0, 0, 0}, 1), std::invalid_argument);
    EXPECT_THROW(world.raycast({0, 0, 0}, {0, 0, 1}, -1), std::invalid_argument);
    EXPECT_THROW(world.raycast({0, 0, 0}, {0, 0, 1}, std::nanf("")), std::invalid_argument);
    EXPECT_THROW(world.raycast({std::nanf(""), 0, 0}, {0, 0, 1}, 1), std::invalid_argument);
}

} // namespace
} // namespace eng::physics
