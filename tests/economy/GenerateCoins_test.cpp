// The bubble generator spawns one bubble every half second at a point of its polygon while it
// is active, and starts afresh each time it is switched on.
#include <gtest/gtest.h>

#include <cmath>

#include "economy/GenerateCoins.h"
#include "scenes/wash/wash_fixture.h"

namespace washtest {
namespace {

struct GenerateCoinsWash : WashFixture {
    int bubbles() {
        int n = 0;
        for (auto& c : at("CoinsGenerator").children())
            n += c->tag() == "BubbleCoins" || c->tag() == "Bubble1";
        return n;
    }
};

TEST_F(GenerateCoinsWash, SpawnsEveryHalfSecondOnThePolygonPoints) {
    open();
    auto& gen = at("CoinsGenerator");
    const auto& points = gen.get<eng::PolygonCollider2D>().points;
    gen.setActive(true);
    EXPECT_EQ(bubbles(), 1);
    eng::Object* last = nullptr;
    int spawns = 0;
    for (int frame = 0; frame < 4 * 60 + 10; ++frame) {
        eng::Object* ob = gen.get<GenerateCoins>().ob.get();
        if (ob != last) {
            ++spawns;
            last = ob;
            EXPECT_EQ(ob->parent(), &gen);
            bool onPoint = false; // it may have risen for one frame since
            for (auto& p : points)
                onPoint |= std::abs(ob->localPosition().x - p.x) < 0.01f &&
                           std::abs(ob->localPosition().y - p.y) < 0.03f;
            EXPECT_TRUE(onPoint) << ob->localPosition().x << ", " << ob->localPosition().y;
        }
        frames(1);
    }
    EXPECT_EQ(spawns, 9); // at once, then every half second for four seconds
}

TEST_F(GenerateCoinsWash, SwitchedOffAndOnItStartsAFreshPassWithNoOldBubbles) {
    open();
    auto& gen = at("CoinsGenerator");
    gen.setActive(true);
    seconds(0.2f);
    gen.setActive(false);
    seconds(0.1f); // the bubbles of the stopped run are gone, not only hidden
    EXPECT_EQ(bubbles(), 0);
    gen.setActive(true);
    EXPECT_EQ(bubbles(), 1);
    seconds(0.3f); // when the first pass would have spawned again
    EXPECT_EQ(bubbles(), 1);
    seconds(0.25f);
    EXPECT_EQ(bubbles(), 2);
    gen.setActive(false);
    seconds(1);
    gen.setActive(true);
    EXPECT_EQ(bubbles(), 1);
}

} // namespace
} // namespace washtest
