/*
 * Tests jumps in two layers. The first tests evaluate JumpPath directly, a pure function of the
 * time fraction, and compare it with a separately written hop formula, with easing and with
 * snapping. The rest start jumps through the engine, advance it with update and check the object's
 * position, the landing callback and the state of the JumpId. They also settle which calls end a
 * jump: killJump, killJumps and clear do, while stop does not.
 */
#include "eng/core/tween/jump.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/tween/tween_test_support.h"

namespace tween_test {
namespace {

using eng::JumpPath;
using eng::Object;
using eng::Vec3;

// y(tau) = y0 + H * 4s(1 - s) + (y1 - y0) * tau(2 - tau), s the phase within the hop.
float hopY(float y0, float y1, float height, int hops, float tau) {
    // The whole part of k counts finished hops and the fraction is the phase. With two hops, tau
    // 0.25 gives k 0.5 and the full height; at tau 1 the phase is 0, which leaves just y1.
    float k = tau * hops;
    float s = k - std::floor(k);
    return y0 + height * 4 * s * (1 - s) + (y1 - y0) * tau * (2 - tau);
}

TEST(JumpPath, FollowsTheHopFormula) {
    JumpPath p{{0, 0, 0}, {4, 1, -2}, 2, 2, false, eng::EaseType::linear};
    // Mid-hop of the first of two hops: a quarter of the way.
    EXPECT_TRUE(near(p.at(0.25f), {1, 2 + 0.4375f, -0.5f}));
    // Between hops the object is on the baseline.
    EXPECT_TRUE(near(p.at(0.5f), {2, 0.75f, -1}));
    for (float f : {0.1f, 0.33f, 0.6f, 0.9f})
        EXPECT_NEAR(p.at(f).y, hopY(0, 1, 2, 2, f), 1e-5f) << f;
    // Both ends are compared exactly, so the path may not leave rounding residue there.
    EXPECT_EQ(p.at(1), Vec3(4, 1, -2));
    EXPECT_EQ(p.at(0), Vec3(0, 0, 0));
}

TEST(JumpPath, EaseAppliesToTheWholeJump) {
    JumpPath p{{0, 0, 0}, {8, 0, 0}, 1, 1, false, eng::EaseType::easeOutQuad};
    // tau is 0.75, so x is 6 and the hop is 4 * 0.75 * 0.25 = 0.75. Easing x alone would leave the
    // object at full height here.
    float tau = 0.5f * (2 - 0.5f); // OutQuad at half time
    EXPECT_TRUE(near(p.at(0.5f), {8 * tau, hopY(0, 0, 1, 1, tau), 0}));
}

TEST(JumpPath, SnappingRoundsXZAndTheHopHalvesToEven) {
    EXPECT_EQ(eng::roundHalfEven(0.5f), 0);
    EXPECT_EQ(eng::roundHalfEven(1.5f), 2);
    EXPECT_EQ(eng::roundHalfEven(2.5f), 2);
    EXPECT_EQ(eng::roundHalfEven(-0.5f), 0);
    EXPECT_EQ(eng::roundHalfEven(-1.5f), -2);
    EXPECT_EQ(eng::roundHalfEven(2.4f), 2);
    EXPECT_EQ(eng::roundHalfEven(2.6f), 3);

    // Start and end share y 0.25, so the baseline is flat. The results keep that 0.25, which shows
    // that the hop is rounded and the baseline is not.
    JumpPath p{{0, 0.25f, 0}, {5, 0.25f, 2.5f}, 3, 1, true, eng::EaseType::linear};
    // tau 0.1: x 0.5 -> 0, z 0.25 -> 0, hop 3 * 0.36 = 1.08 -> 1 over the baseline 0.25.
    EXPECT_TRUE(near(p.at(0.1f), {0, 1.25f, 0}, 1e-5f));
    // tau 0.3: x 1.5 -> 2, z 0.75 -> 1, hop 2.52 -> 3.
    EXPECT_TRUE(near(p.at(0.3f), {2, 3.25f, 1}, 1e-5f));
    // tau 0.5: x 2.5 -> 2, z 1.25 -> 1, hop 3.
    EXPECT_TRUE(near(p.at(0.5f), {2, 3.25f, 1}, 1e-5f));
    // The landing is exact even off the grid.
    EXPECT_EQ(p.at(1), Vec3(5, 0.25f, 2.5f));
}

TEST_F(Tween, JumpLandsExactlyOnTargetAndCallsBack) {
    Object& o = make("Hopper", {1, 2, 3});
    int landed = 0;
    eng::JumpId id =
        tweens.jump(o, {7.3f, -1.1f, 3}, 1.5f, 3, 1.0f, false, "OutQuad", [&] { ++landed; });
    EXPECT_TRUE(tweens.isJumping(id));
    EXPECT_EQ(tweens.count(o), 1u);
    tweens.update(0.5f);
    // OutQuad at half of the one second. Three hops give k 2.25, so the phase is 0.25 and the hop
    // is 1.5 * 0.75 = 1.125 above the baseline.
    float tau = 0.75f;
    EXPECT_TRUE(near(o.position(), {1 + 6.3f * tau, hopY(2, -1.1f, 1.5f, 3, tau), 3}));
    // Thirty float steps of 1/60 need not add up to exactly half a second, yet the jump has to
    // have landed after them.
    for (int i = 0; i < 30; ++i)
        tweens.update(1.0f / 60);
    EXPECT_EQ(o.position(), Vec3(7.3f, -1.1f, 3));
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(tweens.isJumping(id));
    tweens.update(0.5f);
    EXPECT_EQ(landed, 1);
}

TEST_F(Tween, JumpInWorldSpaceUnderAParent) {
    Object& parent = make("Parent", {10, 0, 0});
    // With the parent at x 10 and scale 2, world x 14 is local x (14 - 10) / 2 = 2. The hop height
    // of 1 is in world units too.
    parent.setLocalScale({2, 2, 2});
    Object& kid = child(parent, "Kid");
    tweens.jump(kid, {14, 0, 0}, 1, 1, 1, false, "linear");
    tweens.update(0.5f);
    EXPECT_TRUE(near(kid.position(), {12, 1, 0}));
    tweens.update(0.5f);
    EXPECT_TRUE(near(kid.position(), {14, 0, 0}));
    EXPECT_TRUE(near(kid.localPosition(), {2, 0, 0}));
}

TEST_F(Tween, KilledJumpStopsWhereItStands) {
    Object& o = make("Hopper");
    int landed = 0;
    eng::JumpId id = tweens.jump(o, {4, 0, 0}, 1, 1, 1, false, "linear", [&] { ++landed; });
    tweens.update(0.25f);
    // A quarter of the way the object is in the air, at x 1 and y 0.75, and it has to stay there
    // without dropping to the ground.
    Vec3 at = o.position();
    tweens.killJump(id);
    EXPECT_FALSE(tweens.isJumping(id));
    tweens.update(1);
    EXPECT_EQ(o.position(), at);
    EXPECT_EQ(landed, 0);
    // A default-constructed id stands for no jump and can be queried.
    EXPECT_FALSE(tweens.isJumping(eng::JumpId{}));
}

TEST_F(Tween, JumpCallbackCanJumpAgain) {
    Object& o = make("Hopper");
    std::vector<eng::JumpId> ids;
    int landed = 0;
    // A named std::function, because the lambda has to pass itself on to the next jump. The count
    // ends the chain after the third landing.
    std::function<void()> again = [&] {
        if (++landed < 3)
            ids.push_back(
                tweens.jump(o, o.position() + Vec3{1, 0, 0}, 1, 1, 0.5f, false, "linear", again));
    };
    ids.push_back(tweens.jump(o, {1, 0, 0}, 1, 1, 0.5f, false, "linear", again));
    // Two seconds in all, while three jumps need 1.5, so a fourth would have time to show up.
    for (int i = 0; i < 8; ++i)
        tweens.update(0.25f);
    EXPECT_EQ(landed, 3);
    EXPECT_EQ(o.position(), Vec3(3, 0, 0));
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(Tween, JumpsEndByKillJumpsOrClearNotByStop) {
    Object& o = make("Hopper");
    Object& other = make("Other");
    eng::JumpId a = tweens.jump(o, {4, 0, 0}, 1, 1, 1, false);
    // A second jump on the same object does not replace the first: a is still running further
    // down.
    eng::JumpId b = tweens.jump(o, {0, 4, 0}, 1, 1, 1, false);
    eng::JumpId c = tweens.jump(other, {4, 0, 0}, 1, 1, 1, false);
    tweens.stop(o);
    EXPECT_TRUE(tweens.isJumping(a));
    tweens.killJumps(o);
    EXPECT_FALSE(tweens.isJumping(a));
    EXPECT_FALSE(tweens.isJumping(b));
    EXPECT_TRUE(tweens.isJumping(c));
    tweens.clear();
    EXPECT_FALSE(tweens.isJumping(c));
}

} // namespace
} // namespace tween_test
