// The incremental pair bookkeeping against a brute-force reference over random frames.
#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/physics/collision_world.h"
#include "engine/core/physics/physics_test_shapes.h"
#include "engine/core/physics/shapes2d.h"
#include "engine/core/physics/shapes3d.h"

namespace eng::physics {
namespace {

using namespace test;
using PairSet = std::set<std::pair<ColliderId, ColliderId>>;

/// Exact overlap straight from the shape tests, with no broad phase and no memory.
bool overlapping(const Collider& a, const Collider& b) {
    // Mixed 2D and 3D pairs stop here, so past this point one kind decides how both shapes are
    // read.
    if (kindOf(a.shape) != kindOf(b.shape)) return false;
    if (kindOf(a.shape) == Kind::Kind3D) {
        auto solid = [](const Collider& c) {
            return std::visit(
                [&](const auto& s) -> internal::Solid {
                    using T = std::decay_t<decltype(s)>;
                    // The visitor has to compile for each alternative of the variant, so the 2D
                    // ones need a branch as well; the kind check above keeps them from reaching
                    // it.
                    if constexpr (std::is_same_v<T, Box3D> || std::is_same_v<T, Sphere>)
                        return internal::makeSolid(s, c.id);
                    else
                        return {};
                },
                c.shape);
        };
        return internal::overlaps(solid(a), solid(b));
    }
    auto points = [](const Collider& c) {
        if (auto* r = std::get_if<Box2D>(&c.shape))
            return std::vector<Vec2>(r->corners.begin(), r->corners.end());
        return std::get<Polygon2D>(c.shape).points;
    };
    // One scratch per shape, so that building b's pieces cannot disturb a's while both are passed
    // to the same call.
    internal::PolygonScratch sa, sb;
    std::vector<Vec2> pa = points(a), pb = points(b);
    return internal::overlaps(internal::buildPieces(pa, a.id, sa),
                              internal::buildPieces(pb, b.id, sb));
}

// Draws shapes and decisions from one seeded generator. Each draw advances it, so adding, dropping
// or reordering one changes everything that follows. The same build replays the same frames;
// another standard library may give other values for the same seed.
class RandomScene {
  public:
    explicit RandomScene(unsigned seed) : rng_(seed) {}

    float uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng_);
    }
    bool chance(float p) { return uniform(0, 1) < p; }

    Shape shapeAt(int kind, Vec2 at) {
        // Drawn for the 2D kinds too, although they ignore it.
        float z = uniform(-1, 1);
        switch (kind) {
        case 0:
            return box({at.x, at.y, z}, {uniform(0.2f, 1.2f), uniform(0.2f, 1.2f), uniform(0, 1)},
                       Quat::fromEuler({uniform(0, 60), uniform(0, 60), uniform(0, 360)}));
        case 1:
            return sphere({at.x, at.y, z}, uniform(0.1f, 1));
        case 2:
            return rect(at, {uniform(0.2f, 1.2f), uniform(0.2f, 1.2f)}, uniform(0, 360));
        // The cup spans 0..3 from its lower left corner, so scaling by 0.2..0.6 makes it 0.6 to
        // 1.8 wide with that corner, not its centre, at the given point. As the default, this case
        // also takes a 4, should the draw round up to its upper limit.
        default: {
            float s = uniform(0.2f, 0.6f);
            std::vector<Vec2> p = cup().points;
            for (Vec2& v : p)
                v = Vec2{at.x, at.y} + v * s;
            return polygon(p);
        }
        }
    }

    // About 40% come out as triggers and 90% as enabled, spread over a 10 by 10 area so that
    // neighbours meet often.
    Collider make(ColliderId id) {
        return {id, shapeAt(int(uniform(0, 4)), {uniform(0, 10), uniform(0, 10)}), chance(0.4f),
                !chance(0.1f)};
    }

    std::mt19937 rng_;
};

// Compares each pair of slots afresh, which is quadratic but keeps nothing between frames that
// could go stale.
PairSet referencePairs(const std::vector<std::optional<Collider>>& all) {
    PairSet out;
    for (size_t i = 0; i < all.size(); ++i) {
        for (size_t j = i + 1; j < all.size(); ++j) {
            const auto &a = all[i], &b = all[j];
            if (!a || !b || !a->enabled || !b->enabled || !(a->isTrigger || b->isTrigger)) continue;
            // Puts the smaller id first, as the world reports pairs. Ids fall as slots rise: slots
            // 0 and 1 hold 1000 and 993, stored as (993, 1000).
            if (overlapping(*a, *b)) out.insert(std::minmax(a->id, b->id));
        }
    }
    return out;
}

struct Motion {
    float share; ///< of the colliders nudged each frame
    float step;  ///< largest nudge along each axis
};

class ContactBookkeeping : public ::testing::TestWithParam<Motion> {};

// Few moving are tested against their neighbours, most moving in one sweep over all of them;
// small steps stay within the tree's margin, so neighbours are kept over many frames, large
// ones leave it nearly every time.
INSTANTIATE_TEST_SUITE_P(MovingShare, ContactBookkeeping,
                         ::testing::Values(Motion{0.25f, 0.4f}, Motion{0.9f, 0.4f},
                                           Motion{0.25f, 0.03f}));

// Applies the same random changes to the world and to a plain copy of the colliders, then checks
// that step() reports just those pairs that overlap now and were not remembered from the frame
// before.
TEST_P(ContactBookkeeping, MatchesBruteForceOverRandomFrames) {
    constexpr int kColliders = 60, kFrames = 300;
    const float nudge = GetParam().share, step = GetParam().step;
    RandomScene scene(20240607);
    CollisionWorld world;
    std::vector<std::optional<Collider>> all(kColliders);
    for (int i = 0; i < kColliders; ++i) {
        all[i] = scene.make(ColliderId(1000 - 7 * i)); // ids out of slot order
        world.set(*all[i]);
    }
    PairSet previous;
    // Drops the remembered pairs of one collider, so that an overlap still present at the end of
    // the frame is expected to begin again.
    auto forget = [&](ColliderId id) {
        std::erase_if(previous, [&](const auto& p) { return p.first == id || p.second == id; });
    };
    size_t fired = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        for (auto& slot : all) {
            if (!slot) {
                if (scene.chance(0.3f)) {
                    // The pointer difference is the slot's index, so a recreated collider gets its
                    // former id back. That shows whether contacts of the removed one linger under
                    // the same id.
                    slot = scene.make(ColliderId(1000 - 7 * (&slot - all.data())));
                    world.set(*slot);
                }
                continue;
            }
            Collider& c = *slot;
            const bool nudged = scene.uniform(0, 1) < nudge;
            // Nudged colliders take the first branch. For the others the roll covers 0.25..1, so
            // the range up to 0.30 has a chance of 0.05 / 0.75, about 7%, and rolls from 0.40 up,
            // 80% of them, change nothing.
            const float roll = nudged ? 0 : scene.uniform(0.25f, 1); // the other changes
            if (nudged) {
                // Nudge: a small step keeps most contacts alive across frames.
                Vec2 d{scene.uniform(-step, step), scene.uniform(-step, step)};
                std::visit(
                    [&](auto& s) {
                        using T = std::decay_t<decltype(s)>;
                        if constexpr (std::is_same_v<T, Box3D> || std::is_same_v<T, Sphere>)
                            s.centre += Vec3{d.x, d.y, 0};
                        else if constexpr (std::is_same_v<T, Box2D>)
                            for (Vec2& v : s.corners)
                                v = v + d;
                        else
                            for (Vec2& v : s.points)
                                v = v + d;
                    },
                    c.shape);
                world.set(c);
            } else if (roll < 0.30f) {
                c.enabled = !c.enabled;
                if (!c.enabled) forget(c.id);
                world.setEnabled(c.id, c.enabled);
            } else if (roll < 0.33f && c.enabled) {
                forget(c.id); // off and on again within the frame
                world.setEnabled(c.id, false);
                world.setEnabled(c.id, true);
            } else if (roll < 0.37f) {
                // Nothing is forgotten here: a pair that still has a trigger goes on without
                // firing again, while one that lost its only trigger drops out of the reference
                // and can begin anew later.
                c.isTrigger = !c.isTrigger;
                world.set(c);
            } else if (roll < 0.39f) {
                // c refers into the slot, so its id has to be used before the reset below.
                forget(c.id);
                world.remove(c.id);
                slot.reset();
            } else if (roll < 0.40f) {
                // May switch between 2D and 3D. Pairs are not forgotten, so one that still
                // overlaps after the jump must not fire again.
                c.shape = scene.shapeAt(int(scene.uniform(0, 4)),
                                        {scene.uniform(0, 10), scene.uniform(0, 10)});
                world.set(c);
            }
        }
        PairSet now = referencePairs(all);
        std::vector<ContactBegin> expected;
        // The set iterates in order of first and then second id, so the expected list is already
        // in the order step() must return.
        for (const auto& p : now)
            if (!previous.count(p)) expected.push_back({p.first, p.second});
        ASSERT_EQ(world.step(), expected) << "frame " << frame;
        fired += expected.size();
        previous = std::move(now);
    }
    // Guards against a scene so sparse that the comparison above would pass on empty lists.
    EXPECT_GT(fired, 100u) << "the scene should exercise many contacts";
}

} // namespace
} // namespace eng::physics
