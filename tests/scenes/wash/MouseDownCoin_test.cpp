// Tapping rising bubbles while the machine runs: a coin bubble pays one coin and pops, a plain
// one only pops, anything else only tells its listeners.
#include <gtest/gtest.h>

#include "economy/CoinHandler.h"
#include "eng/core/particle_system.h"
#include "scenes/wash/MouseDownCoin.h"
#include "scenes/wash/wash_fixture.h"

namespace washtest {
namespace {

struct MouseDownCoinWash : WashFixture {
    /// A copy of one of the scene's bubbles, on its own at `where`.
    eng::Object& spawn(const std::string& original, eng::Vec3 where) {
        eng::Object& b = eng::instantiate(at("bubbleOriginals/" + original), where);
        // The copy gets its own name so that tap("tapped") finds it and not one of the scene's
        // other bubbles.
        b.setName("tapped");
        frames(1);
        return b;
    }
};

TEST_F(MouseDownCoinWash, CoinBubblePaysACoinAndPops) {
    open(10);
    auto& bubble = spawn("bubble1", {-4, 1.5f, 0});
    ASSERT_EQ(bubble.tag(), "BubbleCoins");
    int downs = 0;
    bubble.get<MouseDownCoin>().ActionDownEvent.add([&] { ++downs; });
    eng::ObjRef ref(bubble);
    // Starting from 4 shows that the tap assigns the value: adding one would give 5, not the 1
    // expected below.
    CoinHandler::CoinNum1 = 4;
    // Both positions are taken before the press because the bubble is gone afterwards and its
    // reference must not be used again. The local one is compared with the burst, the world one
    // aims the pointer.
    eng::Vec3 local = bubble.localPosition(), where = bubble.position();
    down(where);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(CoinHandler::CoinNum1, 1);
    EXPECT_EQ(gm()._TotalEarnCoin, 1);
    EXPECT_EQ(played("popS"), 1);
    auto& burst = at("CoinsGenerator/#0");
    EXPECT_NEAR(burst.localPosition().x, local.x, 0.05f);
    EXPECT_TRUE(burst.get<eng::ParticleSystem>().isPlaying());
    EXPECT_FALSE(ref);
    up(where);
    // The earned coin is counted at once in _TotalEarnCoin, but the stored total is checked after
    // 1.2 s, when 10 has become 11.
    seconds(1.2f);
    EXPECT_EQ(coins(), 11);
}

TEST_F(MouseDownCoinWash, PlainBubbleOnlyPops) {
    open(10);
    auto& bubble = spawn("bubble4", {-3, 1.0f, 0});
    ASSERT_EQ(bubble.tag(), "Bubble1");
    eng::ObjRef ref(bubble);
    tap("tapped");
    EXPECT_FALSE(ref);
    EXPECT_EQ(played("popS"), 1);
    EXPECT_EQ(gm()._TotalEarnCoin, 0);
    seconds(1.2f);
    EXPECT_EQ(coins(), 10);
}

TEST_F(MouseDownCoinWash, OtherTagsOnlyTellTheListeners) {
    open(10);
    auto& bubble = spawn("bubble4", {-3, 1.0f, 0});
    // Changing the tag on an ordinary bubble keeps its components the same, so the different
    // outcome comes from the tag alone.
    bubble.setTag("Untagged");
    int downs = 0, ups = 0;
    auto& m = bubble.get<MouseDownCoin>();
    m.ActionDownEvent.add([&] { ++downs; });
    int id = m.ActionUpEvent.add([&] { ++ups; });
    eng::ObjRef ref(bubble);
    tap("tapped");
    EXPECT_TRUE(ref);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(played("popS"), 0);
    // Removing the up listener by its id must leave the down listener in place: the second tap
    // takes downs to 2 while ups stays at 1.
    m.ActionUpEvent.remove(id);
    tap("tapped");
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 1);
}

} // namespace
} // namespace washtest
