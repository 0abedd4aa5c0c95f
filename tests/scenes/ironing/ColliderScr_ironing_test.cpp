// The ironing scene's rules of the rule walk: bubbles collected by the spray and the iron, and
// folded clothes laid into the basket, which bring the next cloth, the next button and, after
// the twelfth, the reward.
#include <gtest/gtest.h>

#include "core/PositionScr.h"
#include "eng/core/colliders.h"
#include "interaction/Drag1.h"
#include "interaction/DragValues.h"
#include "ironing_fixture.h"
#include "scenes/ironing/ironing_fixture.h"

namespace ironingtest {
namespace {

struct IroningRules : IroningFixture {
    void SetUp() override {
        openIroning();
        seconds(1.6f);
    }
    /// Puts the cloth, folded and carried, onto the basket's drop target.
    void layIntoBasket(const std::string& cloth) {
        eng::Object& c = at(cloth);
        c.add<Drag1>();
        c.get<eng::BoxCollider>().setEnabled(true);
        frames(1);
        c.setPosition(at("BasColl").position());
        frames(1);
    }
};

TEST_F(IroningRules, EveryThirdBubbleASprayOrIronCollectsPaysACoin) {
    for (const char* collector : {"shObj", "IronObj"}) {
        SCOPED_TRACE(collector);
        // The tool alone in a free spot, so a bubble there touches only its collector.
        at(collector).parent()->setPosition({0, 2.4f, 0});
        frames(1);
        gm().coinsCtr = 0;
        int earned = gm()._TotalEarnCoin;
        eng::Vec3 home[3];
        for (int k = 1; k <= 3; ++k) {
            std::string name = "gOb" + std::to_string(k);
            home[k - 1] = at(name).position();
            at(name).setPosition(at(collector).position());
            frames(1);
            EXPECT_EQ(gm().coinsCtr, k % 3);
            EXPECT_EQ(gm()._TotalEarnCoin, earned + (k == 3 ? 1 : 0));
            if (k < 3) {
                EXPECT_FALSE(colliderOn(name));
            }
        }
        for (int k = 1; k <= 3; ++k) {
            EXPECT_TRUE(colliderOn("gOb" + std::to_string(k))) << "back after the third";
            at("gOb" + std::to_string(k)).setPosition(home[k - 1]);
        }
        frames(1);
    }
}

TEST_F(IroningRules, AClothInTheBasketBringsTheNextAndTheFifthTheNextButton) {
    gm().ctr = 5;
    layIntoBasket("white_shirt");
    eng::Object& shirt = at("white_shirt");
    EXPECT_FALSE(shirt.tryGet<Drag1>());
    EXPECT_EQ(shirt.parent(), &at("BasColl"));
    EXPECT_FALSE(colliderOn("white_shirt"));
    EXPECT_FALSE(shirt.child(2).activeSelf());
    seconds(0.1f);
    const auto& v = shirt.get<DragValues>();
    eng::Vec3 p = shirt.localPosition();
    EXPECT_TRUE(p == v.Pos || p == v.pos2);
    EXPECT_EQ(shirt.get<eng::SpriteRenderer>().sortingOrder, 6);
    EXPECT_EQ(played("cp"), 1);
    seconds(0.1f);
    EXPECT_EQ(PressScene::sortingOrder, 7);
    EXPECT_EQ(gm().ctr, 6);
    EXPECT_NEAR(shirt.localScale().x, 0.7f, 1e-3);
    seconds(0.2f);
    EXPECT_EQ(played("gj"), 1);
    EXPECT_EQ(PressScene::totalmask, 160) << "Reset prepared the sixth cloth";
    seconds(1.05f);
    EXPECT_NEAR(at("next").localPosition().y, at("next").get<PositionScr>().targetPosition.y, 1e-3);
}

TEST_F(IroningRules, TheTwelfthClothOpensTheReward) {
    gm().ctr = 12;
    layIntoBasket("white_cap");
    seconds(0.45f);
    EXPECT_EQ(gm().ctr, 13);
    EXPECT_TRUE(at("RewardPopup").activeSelf());
    EXPECT_FALSE(tapOn("CoinHandler/#1"));
    EXPECT_EQ(played("gj"), 0);
    EXPECT_LT(at("next").localPosition().y, 4.5f + 1e-3) << "no slide";
}

} // namespace
} // namespace ironingtest
