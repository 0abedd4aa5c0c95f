// The payment coins: the bubble slides in, coins are payable only with more than 4 stored
// coins, and tapping the bubble opens the shop for a player who is short.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/PositionScr.h"
#include "interaction/Drag.h"
#include "scenes/wash/wash_fixture.h"

namespace washtest {
namespace {

struct WashCoins : WashFixture {
    /// Up to the closed detergent box; sorting one cloth and pouring earn 2 coins on the way.
    void toCoins() {
        finishSorting();
        loadPile(1);
        zoomIn();
        openBox();
        pour(1);
        closeBox();
    }
    bool shopShown() { return at("CoinHandler/shop2").activeSelf(); }
};

TEST_F(WashCoins, FourCoinsBringTheBubbleButNothingCanBePaid) {
    open(2);
    toCoins();
    ASSERT_EQ(coins(), 4);
    auto& bubble = at("CoinsBubble");
    EXPECT_EQ(bubble.localPosition(), bubble.get<PositionScr>().targetPosition);
    EXPECT_EQ(played("v2"), 1);
    for (const char* c : {"coin1", "coin2", "coin3"})
        EXPECT_FALSE(at(c).tryGet<Drag>()) << c;
    eng::Vec3 start = at("coin1").position();
    dragTo("coin1", "coinHolder");
    EXPECT_EQ(at("coin1").position(), start);
    EXPECT_EQ(gm().coinsCtr, 0);
    EXPECT_EQ(coins(), 4);
    EXPECT_FALSE(shopShown());

    tap("CoinsBubble");
    EXPECT_TRUE(shopShown());
    at("wash").sendMessage("ClosePanel");
    EXPECT_FALSE(shopShown());
}

TEST_F(WashCoins, FiveCoinsArePayableAndTheBubbleStillOpensTheShop) {
    open(3);
    toCoins();
    ASSERT_EQ(coins(), 5);
    for (const char* c : {"coin1", "coin2", "coin3"})
        EXPECT_TRUE(at(c).tryGet<Drag>()) << c;
    tap("CoinsBubble");
    EXPECT_TRUE(shopShown());
    at("wash").sendMessage("ClosePanel");
    payCoin(1);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(gm().coinsCtr, 1);
    EXPECT_TRUE(shopShown()); // the rest cannot be paid any more
}

TEST_F(WashCoins, PressingTheBubbleMakesTheCoinsPayableOnceThereAreEnough) {
    open(2);
    toCoins();
    for (const char* c : {"coin1", "coin2", "coin3"})
        EXPECT_FALSE(at(c).tryGet<Drag>()) << c;
    engine->settings().setInt("TotalCoin", 30); // bought in the shop
    tap("CoinsBubble");
    EXPECT_FALSE(shopShown());
    for (const char* c : {"coin1", "coin2", "coin3"})
        EXPECT_TRUE(at(c).tryGet<Drag>()) << c;
    seconds(0.3f);
    for (int i = 1; i <= 3; ++i)
        payCoin(i);
    EXPECT_EQ(coins(), 15);
    EXPECT_TRUE(tapOn("macBtn"));
}

TEST_F(WashCoins, HeldCoinWigglesTheSlot) {
    open();
    toCoins();
    eng::Vec3 p = at("coin1").position();
    down(p);
    float lowest = 0, highest = 0;
    for (int i = 0; i < 30; ++i) {
        move(p + eng::Vec3(0.5f, -0.5f, 0) * (i / 30.0f));
        float z = at("coinHolder").localEuler().z;
        z = z > 180 ? z - 360 : z;
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
    }
    EXPECT_NEAR(highest, 12, 0.01);
    EXPECT_NEAR(lowest, -12, 0.01);
    EXPECT_NEAR(at("coinHolder").localEuler().z, 0, 1e-3);
    up(p + eng::Vec3(0.5f, -0.5f, 0));
}

} // namespace
} // namespace washtest
