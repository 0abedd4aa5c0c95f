// When trigger contacts begin, and that bad shapes are refused without loss.
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/physics/collision_world.h"
#include "engine/core/physics/physics_test_shapes.h"

namespace eng::physics {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Gives each test a new, empty world. The boxes have half size 1 by default, so two unturned ones
// at the same height overlap while their centres are less than 2 apart along both x and y.
class Contacts : public testing::Test {
  protected:
    CollisionWorld world;
    // Goes through set() with the collider enabled, so a known id is moved and an unknown one
    // created. The trigger flag is sent each time: leaving it out when moving a trigger would turn
    // it solid.
    void place(ColliderId id, Vec3 at, bool isTrigger = false) {
        world.set({id, box(at), isTrigger, true});
    }
};

TEST_F(Contacts, FiresOnceWhileTheOverlapLasts) {
    place(1, {0, 0, 0}, true);
    place(2, {5, 0, 0});
    EXPECT_THAT(world.step(), IsEmpty());
    // 1.5 apart is less than the combined reach of 2, so the contact begins; at 1.2 below it is
    // still the same contact.
    place(2, {1.5f, 0, 0});
    EXPECT_THAT(world.step(), ElementsAre(ContactBegin{1, 2}));
    place(2, {1.2f, 0, 0});
    EXPECT_THAT(world.step(), IsEmpty());
    EXPECT_THAT(world.step(), IsEmpty());
}

TEST_F(Contacts, FiresAgainAfterSeparating) {
    place(1, {0, 0, 0}, true);
    place(2, {1.5f, 0, 0});
    EXPECT_THAT(world.step(), ElementsAre(ContactBegin{1, 2}));
    // 3 apart exceeds the reach of 2. The step after this move lets the world see the gap; without
    // it the boxes would look as if they had overlapped throughout.
    place(2, {3, 0, 0});
    EXPECT_THAT(world.step(), IsEmpty());
    place(2, {1.5f, 0, 0});
    EXPECT_THAT(world.step(), ElementsAre(ContactBegin{1, 2}));
}

TEST_F(Contacts, FiresWhenCreatedOverlappingEitherWayRound) {
    // The trigger has the smaller id but is created second, and the contact still lists 3 before
    // 7: the order follows the ids, not creation.
    place(7, {0, 0, 0});
    place(3, {0.5f, 0, 0}, true);
    EXPECT_THAT(world.step(), ElementsAre(ContactBegin{3, 7}));
}

TEST_F(Contacts, EnablingWhileOverlappingFires) {
    // Set directly because place() always enables.
    world.set({1, box({0, 0, 0}), true, false});
    place(2, {1, 0, 0});
    EXPECT_THAT(world.step(), IsEmpty());
    world.setEnabled(1, true);
    EXPECT_THAT(world.step(), ElementsAre(ContactBegin{1, 2}));
    world.setEnabled(2, false);
    EXPECT_THAT(world.step(), IsEmpty());
    world.setEnabled(2, true);
    EXPECT_THAT(world.step(), ElementsAre(ContactBegin{1, 2}));
}

TEST_F(Contacts, DisablingForgetsEvenWithinOneFrame) {
    place(1, {0, 0, 0}, true);
    place(2, {1, 0, 0});
    // Uses up the first contact, so that a later report can only come from the pair having been
    // forgotten.
    world.step();
    // No step runs between off and on, so the world has to forget at the call itself rather than
    // by comparing states at the next step.
    world.setEnabled(1, false);
    world.setEnabled(1, true);
    EXPECT_THAT(world.step(), ElementsAre(ContactBegin{1, 2}));
    // Through set() as well as setEnabled().
    world.set({2, box({1, 0, 0}), false, false});
    world.set({2, box({1, 0, 0}), false, true});
    EXPECT_THAT(world.step(), ElementsAre(ContactBegin{1, 2}));
}

TEST_F(Contacts, RemovalForgetsThePair) {
    place(1, {0, 0, 0}, true);
    place(2, {1, 0, 0});
    world.step();
    EXPECT_TRUE(world.remove(2));
    // The second removal finds nothing and says so by returning false instead of throwing.
    EXPECT_FALSE(world.remove(2));
    EXPECT_THAT(world.step(), IsEmpty());
    place(2, {1, 0, 0});
    EXPECT_THAT(world.step(), ElementsAre(ContactBegin{1, 2}));
    // This time the trigger goes and returns with no step in between, and the pair must still
    // count as new.
    world.remove(1);
    place(1, {0, 0, 0}, true);
    EXPECT_THAT(world.step(), ElementsAre(ContactBegin{1, 2}));
}

TEST_F(Contacts, NeedsATrigger) {
    place(1, {0, 0, 0});
    place(2, {1, 0, 0});
    EXPECT_THAT(world.step(), IsEmpty());
    // Becoming a trigger while overlapping counts as beginning.
    place(2, {1, 0, 0}, true);
    EXPECT_THAT(world.step(), ElementsAre(ContactBegin{1, 2}));
    // Losing the only trigger ends the contact although the boxes have not moved, which is why
    // regaining it below fires again.
    place(2, {1, 0, 0}, false);
    EXPECT_THAT(world.step(), IsEmpty());
    place(2, {1, 0, 0}, true);
    EXPECT_THAT(world.step(), ElementsAre(ContactBegin{1, 2}));
}

TEST_F(Contacts, ChangingKindDropsThePair) {
    place(1, {0, 0, 0}, true);
    place(2, {1, 0, 0});
    world.step();
    // Box 1 still covers this place, but collider 2 is now 2D and can meet only the 2D trigger 3.
    world.set(solid(2, rect({1, 0}, {1, 1})));
    world.set(trigger(3, rect({0, 0}, {1, 1})));
    EXPECT_THAT(world.step(), ElementsAre(ContactBegin{2, 3}));
    // Back in 3D, collider 2 leaves 3 without a report and begins with 1 afresh.
    place(2, {1, 0, 0});
    EXPECT_THAT(world.step(), ElementsAre(ContactBegin{1, 2}));
}

// Ids are created out of order and must come back sorted as numbers by first and then second id.
// Colliders 5 and 30 overlap too but are both solid, so they are not listed; 9 and 40 are both
// triggers and still appear just once.
TEST_F(Contacts, PairsComeSortedByIds) {
    place(40, {0, 0, 0}, true);
    place(9, {1, 0, 0}, true);
    place(30, {0.5f, 0.5f, 0});
    place(2, {20, 0, 0});
    place(5, {-0.5f, 0, 0});
    EXPECT_THAT(world.step(),
                ElementsAre(ContactBegin{5, 9}, ContactBegin{5, 40}, ContactBegin{9, 30},
                            ContactBegin{9, 40}, ContactBegin{30, 40}));
}

TEST_F(Contacts, ReusedBufferIsClearedFirst) {
    // The made-up entry must be gone after the step, since the result replaces the contents
    // instead of being appended.
    std::vector<ContactBegin> began{{8, 9}};
    place(1, {0, 0, 0}, true);
    place(2, {1, 0, 0});
    world.step(began);
    EXPECT_THAT(began, ElementsAre(ContactBegin{1, 2}));
    world.step(began);
    EXPECT_THAT(began, IsEmpty());
}

TEST_F(Contacts, ClearForgetsEverything) {
    place(1, {0, 0, 0}, true);
    place(2, {1, 0, 0});
    world.step();
    world.clear();
    EXPECT_EQ(world.size(), 0u);
    EXPECT_THAT(world.step(), IsEmpty());
    place(1, {0, 0, 0}, true);
    place(2, {1, 0, 0});
    EXPECT_THAT(world.step(), ElementsAre(ContactBegin{1, 2}));
}

TEST_F(Contacts, MovingPolygonKeepsItsContact) {
    world.set(trigger(1, cup()));
    // The box spans 2.3..2.7 in x, on the cup's right arm at 2..3. Moved by 0.1 the arm covers
    // 2.1..3.1 and the contact goes on; moved by 1 the notch covers 2..3 and the contact ends.
    world.set(solid(2, rect({2.5f, 2.5f}, {0.2f, 0.2f})));
    EXPECT_THAT(world.step(), ElementsAre(ContactBegin{1, 2}));
    world.set(trigger(1, polygon({{0.1f, 0},
                                  {3.1f, 0},
                                  {3.1f, 3},
                                  {2.1f, 3},
                                  {2.1f, 1},
                                  {1.1f, 1},
                                  {1.1f, 3},
                                  {0.1f, 3}})));
    EXPECT_THAT(world.step(), IsEmpty());
    // Slid so the box sits in the notch, then back onto the arm.
    world.set(
        trigger(1, polygon({{1, 0}, {4, 0}, {4, 3}, {3, 3}, {3, 1}, {2, 1}, {2, 3}, {1, 3}})));
    EXPECT_THAT(world.step(), IsEmpty());
    world.set(trigger(1, cup()));
    EXPECT_THAT(world.step(), ElementsAre(ContactBegin{1, 2}));
}

struct BadShape {
    const char* name;
    Shape shape;
    const char* message;
};

class RefusesBadShape : public testing::TestWithParam<BadShape> {};

// GoogleTest finds this overload by argument type and prints the name instead of the bytes of the
// shape.
void PrintTo(const BadShape& b, std::ostream* os) {
    *os << b.name;
}

TEST_P(RefusesBadShape, AndKeepsTheOldOne) {
    CollisionWorld world;
    world.set(trigger(4, box({0, 0, 0})));
    world.set(solid(5, box({1, 0, 0})));
    // Caught by hand because the text is checked as well: it has to name the collider and the
    // reason.
    try {
        world.set(trigger(4, GetParam().shape));
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), HasSubstr("collider 4"));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
    EXPECT_TRUE(std::holds_alternative<Box3D>(world.tryFind(4)->shape));
    EXPECT_THAT(world.step(), ElementsAre(ContactBegin{4, 5}));
    // At x = -0.5 only the old box 4, spanning -1..1, is hit; box 5 starts at 0. A refused shape
    // must therefore leave the picking data alone as well as the stored shape and the contacts.
    EXPECT_THAT(world.pointHits({-0.5f, 0}), ElementsAre(4u));
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The repeated point has three entries, so it passes the count and fails on area. The bow tie's
// diagonals cross at (1, 1), while the pinched outline visits (1, 1) twice and so only touches
// itself.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RefusesBadShape,
    testing::Values(
        BadShape{"two points", polygon({{0, 0}, {1, 0}}), "at least 3 points"},
        BadShape{"all on a line", polygon({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), "no area"},
        BadShape{"repeated point", polygon({{1, 1}, {1, 1}, {1, 1}}), "no area"},
        BadShape{"bow tie", polygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}}), "crosses or touches"},
        BadShape{"pinched", polygon({{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 1}}),
                 "crosses or touches"},
        BadShape{"NaN corner", rect({kNaN, 0}, {1, 1}), "non-finite"},
        BadShape{"NaN centre", box({kNaN, 0, 0}), "non-finite"},
        BadShape{"infinite size", box({0, 0, 0}, {1, std::numeric_limits<float>::infinity(), 1}),
                 "non-finite"},
        BadShape{"zero rotation", box({0, 0, 0}, {1, 1, 1}, Quat{0, 0, 0, 0}), "zero quaternion"},
        BadShape{"negative radius", sphere({0, 0, 0}, -1), "negative"}));

TEST(CollisionWorld, UpdateAppliesNothingWhenOneShapeIsBad) {
    CollisionWorld world;
    world.set(trigger(1, box({0, 0, 0})));
    // The bad shape comes last, after a new collider and a move that are both fine, so applying
    // entries one by one would leave those two behind.
    std::vector<Collider> batch{solid(2, box({1, 0, 0})), trigger(1, box({9, 0, 0})),
                                solid(3, polygon({{0, 0}, {1, 0}}))};
    EXPECT_THROW(world.update(batch), std::invalid_argument);
    EXPECT_EQ(world.size(), 1u);
    EXPECT_EQ(std::get<Box3D>(world.tryFind(1)->shape).centre, (Vec3{0, 0, 0}));
    batch.pop_back();
    world.update(batch);
    EXPECT_EQ(world.size(), 2u);
    EXPECT_THAT(world.step(), IsEmpty()); // 1 moved away before 2 could meet it
}

} // namespace
} // namespace eng::physics
