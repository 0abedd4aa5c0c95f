// Which shape pairs overlap, run through the whole world (broad phase, z range, exact test).
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/physics/collision_world.h"
#include "engine/core/physics/physics_test_shapes.h"
#include "engine/core/physics/shapes3d.h"

namespace eng::physics {
namespace {

using namespace test;

struct OverlapCase {
    std::string name;
    Shape a, b;
    bool overlaps;
};

void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class Overlap : public testing::TestWithParam<OverlapCase> {};

// Runs one pair through a new world with ids 1 and 2, of which exactly one is a trigger, so the
// trigger rule cannot hide an overlap. Both shapes are there before the first step, so an overlap
// shows up as one beginning contact.
bool contactBetween(const Shape& a, const Shape& b, bool aIsTrigger) {
    CollisionWorld world;
    world.set({1, a, aIsTrigger, true});
    world.set({2, b, !aIsTrigger, true});
    auto began = world.step();
    EXPECT_LE(began.size(), 1u);
    return began.size() == 1 && began[0] == ContactBegin{1, 2};
}

// The second call swaps the shapes and passes false, so a stays the trigger but takes id 2 instead
// of 1. A test that depends on argument order or on which id is the trigger would give two
// different answers.
TEST_P(Overlap, BothOrdersAgree) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(contactBetween(c.a, c.b, true), c.overlaps);
    EXPECT_EQ(contactBetween(c.b, c.a, false), c.overlaps);
}

// A box of half size 1 turned by 45 degrees reaches this far, about 1.414, from its centre. It has
// to be defined above the suite that uses it, as namespace variables in a file are initialised
// from top to bottom.
const float kR2 = std::sqrt(2.0f);

// Half sizes default to 1, so faces meet at a distance of 2, and touching does not count. For the
// boxes turned about z, the reach along the diagonal is 1.414 + 1 = 2.414: centres at (2, 2) are
// 2.83 apart and clear, those at (1.6, 1.6) are 2.26 apart and overlap. The tilted pair brackets
// its limit by 0.05 either way. Boxes without thickness overlap only within one plane, and a
// negative half size acts like a positive one.
INSTANTIATE_TEST_SUITE_P(
    Boxes3D, Overlap,
    testing::Values(
        OverlapCase{"overlapping", box({0, 0, 0}), box({1.5f, 0.5f, 0}), true},
        OverlapCase{"separated", box({0, 0, 0}), box({2.5f, 0, 0}), false},
        OverlapCase{"faces touching", box({0, 0, 0}), box({2, 0.3f, 0}), false},
        OverlapCase{"edges touching", box({0, 0, 0}), box({2, 2, 0}), false},
        OverlapCase{"apart in z only", box({0, 0, 0}), box({0, 0, 2.5f}), false},
        // The turned box's bounds reach the other's corner but its face does not.
        OverlapCase{"turned, bounds only", box({0, 0, 0}), box({2, 2, 0}, {1, 1, 1}, aboutZ(45)),
                    false},
        OverlapCase{"turned, overlapping", box({0, 0, 0}),
                    box({1.6f, 1.6f, 0}, {1, 1, 1}, aboutZ(45)), true},
        OverlapCase{"tilted about x reaches down", box({0, 0, 0}),
                    box({0, 0, 1 + kR2 - 0.05f}, {1, 1, 1}, Quat::axisAngle({1, 0, 0}, 45)), true},
        OverlapCase{"tilted about x stays clear", box({0, 0, 0}),
                    box({0, 0, 1 + kR2 + 0.05f}, {1, 1, 1}, Quat::axisAngle({1, 0, 0}, 45)), false},
        OverlapCase{"flat boxes in one plane", box({0, 0, 0}, {1, 1, 0}),
                    box({1.5f, 0, 0}, {1, 1, 0}, aboutZ(30)), true},
        OverlapCase{"flat boxes in two planes", box({0, 0, 0}, {1, 1, 0}),
                    box({1.5f, 0, 0.01f}, {1, 1, 0}), false},
        OverlapCase{"mirrored extents", box({0, 0, 0}, {-1, 1, 1}), box({1.5f, 0, 0}), true}));

// The sphere of radius 0.7 at x = 2 reaches in to 1.3. The turned box has a corner at 1.41 and is
// hit; the unturned one ends at 1 and is missed. A sphere wholly inside counts although no
// surfaces cross, and so does one of radius 0.
INSTANTIATE_TEST_SUITE_P(
    BoxSphere, Overlap,
    testing::Values(
        OverlapCase{"sphere into face", box({0, 0, 0}), sphere({1.8f, 0, 0}, 1), true},
        OverlapCase{"sphere touching face", box({0, 0, 0}), sphere({2, 0, 0}, 1), false},
        OverlapCase{"sphere inside", box({0, 0, 0}, {3, 3, 3}), sphere({0.5f, 0, 0}, 0.5f), true},
        // Inside both bounds, yet the corner is 1.13 away.
        OverlapCase{"sphere off the corner", box({0, 0, 0}), sphere({1.8f, 1.8f, 0}, 1), false},
        OverlapCase{"turned box corner reaches sphere", box({0, 0, 0}, {1, 1, 1}, aboutZ(45)),
                    sphere({2, 0, 0}, 0.7f), true},
        OverlapCase{"unturned box misses same sphere", box({0, 0, 0}), sphere({2, 0, 0}, 0.7f),
                    false},
        OverlapCase{"point sphere inside box", box({0, 0, 0}), sphere({0.2f, 0, 0}, 0), true}));

// Radii of 1 and 1 meet at a distance of 2, which is still apart; 1.5 overlaps and 2.1 along z
// does not.
INSTANTIATE_TEST_SUITE_P(
    Spheres, Overlap,
    testing::Values(OverlapCase{"overlapping", sphere({0, 0, 0}, 1), sphere({1.5f, 0, 0}, 1), true},
                    OverlapCase{"touching", sphere({0, 0, 0}, 1), sphere({0, 2, 0}, 1), false},
                    OverlapCase{"apart in z only", sphere({0, 0, 0}, 1), sphere({0, 0, 2.1f}, 1),
                                false}));

// Edges or corners in common are not an overlap, so the box that fills the notch from wall to wall
// is clear. The one at the notch floor spans y from 0.95 to 1.15 and dips below the floor at 1.
// The clockwise cup must give the same answer as the other winding. The L goes down into the notch
// and passes over the right arm, 0.5 above its top, so the bounds overlap while the shapes do not.
INSTANTIATE_TEST_SUITE_P(
    Shapes2D, Overlap,
    testing::Values(
        OverlapCase{"boxes overlapping", rect({0, 0}, {1, 1}), rect({1.9f, 0.5f}, {1, 1}), true},
        OverlapCase{"boxes separated", rect({0, 0}, {1, 1}), rect({2.1f, 0}, {1, 1}), false},
        // Box2D's polygon skin would read these as overlapping.
        OverlapCase{"boxes sharing an edge", rect({0, 0}, {1, 1}), rect({2, 0.5f}, {1, 1}), false},
        OverlapCase{"boxes within the skin", rect({0, 0}, {1, 1}), rect({2.005f, 0}, {1, 1}),
                    false},
        OverlapCase{"boxes sharing a corner", rect({0, 0}, {1, 1}), rect({2, 2}, {1, 1}), false},
        OverlapCase{"diamond, bounds only", rect({0, 0}, {1, 1}), rect({2, 2}, {1, 1}, 45), false},
        OverlapCase{"diamond, overlapping", rect({0, 0}, {1, 1}), rect({1.6f, 1.6f}, {1, 1}, 45),
                    true},
        OverlapCase{"box in the cup's notch", cup(), rect({1.5f, 2}, {0.4f, 0.4f}), false},
        OverlapCase{"box filling the notch", cup(), rect({1.5f, 2}, {0.5f, 1}), false},
        OverlapCase{"box on the cup's arm", cup(), rect({2.5f, 2.5f}, {0.2f, 0.2f}), true},
        OverlapCase{"box into the notch floor", cup(), rect({1.5f, 1.05f}, {0.3f, 0.1f}), true},
        OverlapCase{"clockwise cup, notch",
                    polygon({{0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}, {0, 0}}),
                    rect({1.5f, 2}, {0.4f, 0.4f}), false},
        OverlapCase{
            "L hooked into the notch", cup(),
            polygon({{1.2f, 1.2f}, {1.8f, 1.2f}, {1.8f, 3.5f}, {4, 3.5f}, {4, 4}, {1.2f, 4}}),
            false},
        OverlapCase{"twelve-gon edge", polygon([] {
                        // Twelve corners are more than one Box2D polygon takes, so this shape has
                        // to be split. Its corner for i = 6 lies at (-2, 0), inside the small box
                        // that spans x from -2.15 to -1.95.
                        std::vector<Vec2> p;
                        for (int i = 0; i < 12; ++i)
                            p.push_back({2 * std::cos(i * kPi / 6), 2 * std::sin(i * kPi / 6)});
                        return p;
                    }()),
                    rect({-2.05f, 0}, {0.1f, 0.1f}), true}));

// Each pair covers common ground in x and y, so only the difference in kind keeps the shapes
// apart.
INSTANTIATE_TEST_SUITE_P(AcrossKinds, Overlap,
                         testing::Values(OverlapCase{"3D box and 2D box in one place",
                                                     box({0, 0, 0}), rect({0, 0}, {1, 1}), false},
                                         OverlapCase{"sphere and polygon", sphere({1, 1, 0}, 1),
                                                     cup(), false}));

// Two boxes whose crossing edges pass 0.1 apart: only an edge-cross axis separates them. The
// whole scene is turned so that no world axis does either.
TEST(Overlap3D, EdgeCrossAxisSeparates) {
    Quat scene = Quat::fromEuler({30, 0, 20});
    auto place = [&](float height, Quat local) {
        // The same rotation is applied to the centre and to the orientation, so the boxes keep
        // their arrangement relative to each other while the scene turns.
        return internal::makeSolid(Box3D{scene.rotate({0, 0, height}), {1, 1, 1}, scene * local},
                                   1);
    };
    // Turned about y, this box has its upper edge running along y; the boxes above are turned
    // about x and have their lower edge along x. The two edges cross at right angles.
    internal::Solid low = place(0, Quat::axisAngle({0, 1, 0}, 45));
    // Each box reaches the square root of 2 towards the other, so the edges meet when the centres
    // are 2.83 apart. Adding or taking 0.1 gives a gap or an overlap of that depth.
    float touching = 2 * std::sqrt(2.0f);
    internal::Solid above = place(touching + 0.1f, Quat::axisAngle({1, 0, 0}, 45));
    internal::Solid into = place(touching - 0.1f, Quat::axisAngle({1, 0, 0}, 45));
    EXPECT_FALSE(internal::overlaps(low, above));
    EXPECT_TRUE(internal::overlaps(low, into));
}

} // namespace
} // namespace eng::physics
