// The rule walk of the wash scene, played through the real scene: sorting (right and wrong
// baskets), a pile into the machine, detergents, the coin slot, the washed pile back, and the
// catch box of the coin bubbles.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "core/PositionScr.h"
#include "economy/CoinHandler.h"
#include "effects/ChangeOrder.h"
#include "effects/WrongCue.h"
#include "eng/core/animator.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/text_mesh.h"
#include "interaction/ColliderScr.h"
#include "interaction/Drag.h"
#include "scenes/wash/wash_fixture.h"

namespace washtest {
namespace {

struct ColliderScrWash : WashFixture {
    // Three clips can answer a wrong drop. Their sum lets a test expect one complaint without
    // knowing which clip was picked.
    int wrongSounds() { return played("wrongS1") + played("wrongS2") + played("wrongS3"); }
    int rightSounds() { return played("rightS1") + played("rightS2"); }
    /// Lifts the cloth above the baskets, slides it over basket `n`'s target and lowers it in.
    void dropInto(const std::string& cloth, int n) {
        eng::Vec3 target = at("coll" + std::to_string(n)).position();
        eng::Vec3 start = at(cloth).position();
        // The path has three legs: up to y = 0.9 at the cloth's own x, across at that height, then
        // down. A straight line to the target could pass through another basket's target on the
        // way.
        dragThrough(cloth, {{start.x, 0.9f, 0}, {target.x, 0.9f, 0}, target});
    }
};

// One drop to try: the cloth, the number of the basket, and whether that basket is the right one
// for it.
struct SortCase {
    const char* cloth;
    int basket;
    bool right;
};

// Adds the parameter to the wash fixture in a class of its own, so the plain tests can go on using
// ColliderScrWash without one.
class ColliderScrSorting : public ColliderScrWash,
                           public ::testing::WithParamInterface<SortCase> {};

TEST_P(ColliderScrSorting, RightBasketSortsAndPaysWrongBasketOnlyComplains) {
    const SortCase c = GetParam();
    open(20);
    walkIn();
    // Read after the walk-in and before the drag, since a wrong drop must bring the cloth back to
    // exactly this place.
    eng::Vec3 start = at(c.cloth).position();
    dropInto(c.cloth, c.basket);
    seconds(1.2f);

    auto& cloth = at(c.cloth);
    // A wrong drop must leave no trace except the sound: parent, place, scale and sorting order
    // are as before, and Drag is still there so that the player can try again.
    if (!c.right) {
        EXPECT_EQ(wrongSounds(), 1);
        EXPECT_EQ(rightSounds(), 0);
        EXPECT_EQ(gm().ctr, 0);
        EXPECT_EQ(cloth.parent()->name(), "bas12");
        EXPECT_EQ(cloth.position(), start);
        EXPECT_EQ(cloth.localScale(), eng::Vec3(1, 1, 1));
        EXPECT_EQ(cloth.get<eng::SpriteRenderer>().sortingOrder, 8);
        EXPECT_TRUE(cloth.tryGet<Drag>());
        EXPECT_EQ(gm()._TotalEarnCoin, 0);
        return;
    }
    EXPECT_EQ(wrongSounds(), 0);
    EXPECT_EQ(rightSounds(), 1);
    EXPECT_EQ(played("cp"), 1);
    EXPECT_EQ(gm().ctr, 1);
    EXPECT_EQ(cloth.parent()->name(), "coll" + std::to_string(c.basket));
    // Without Drag and with its collider off, a sorted cloth can be neither picked up nor counted
    // again.
    EXPECT_FALSE(cloth.tryGet<Drag>());
    EXPECT_FALSE(cloth.get<eng::BoxCollider>().enabled());
    EXPECT_EQ(cloth.localScale(), eng::Vec3(0.8f, 0.8f, 1));
    int order = cloth.get<eng::SpriteRenderer>().sortingOrder;
    // The order is checked as a range, 21 to 28 inclusive, because its exact value is not fixed.
    EXPECT_GE(order, 21);
    EXPECT_LE(order, 28);
    // ChangeOrder keeps an order of its own for the release; it has to agree with the new one, or
    // the two would contradict each other.
    EXPECT_EQ(cloth.get<ChangeOrder>().OrderOnUp, order);
    eng::Vec3 p = cloth.localPosition();
    // A toy goes to the fixed place stored in its PositionScr. Other clothes may land anywhere
    // within a small area of the basket, so just the bounds are checked.
    if (cloth.tag() == "Toys") {
        EXPECT_EQ(p, cloth.get<PositionScr>().targetPosition);
    } else {
        EXPECT_GE(p.x, -0.57f);
        EXPECT_LE(p.x, 0.49f);
        EXPECT_GE(p.y, -0.26f);
        EXPECT_LE(p.y, -0.06f);
    }
    EXPECT_TRUE(at("bas12/hint").activeSelf());
    // The earning is booked first; the coin total is read after one more second, when it has gone
    // from 20 to 21.
    EXPECT_EQ(gm()._TotalEarnCoin, 1);
    seconds(1);
    EXPECT_EQ(coins(), 21);
}

// The right baskets are 1 for the vest, 2 for the hoodie and 3 for the bear. The other four cases
// are wrong drops.
INSTANTIATE_TEST_SUITE_P(Clothes, ColliderScrSorting,
                         ::testing::Values(SortCase{"cloth_white_vest", 1, true},
                                           SortCase{"cloth_white_vest", 2, false},
                                           SortCase{"cloth_white_vest", 3, false},
                                           SortCase{"cloth_purple_hoodie", 2, true},
                                           SortCase{"cloth_purple_hoodie", 1, false},
                                           SortCase{"cloth_teddy_bear", 3, true},
                                           SortCase{"cloth_teddy_bear", 2, false}));

TEST_F(ColliderScrWash, EighteenthClothClosesTheTargetsAndSendsTheMotherOut) {
    open();
    walkIn();
    // Stands in for seventeen sorted clothes, so the one drop below makes the eighteenth.
    gm().ctr = 17;
    dropInto("cloth_purple_hoodie", 2);
    // Kept short so that the MoveMommyBack routine is still running when it is looked for.
    seconds(0.25f);
    EXPECT_EQ(gm().ctr, 18);
    for (const char* coll : {"coll1", "coll2", "coll3"})
        EXPECT_FALSE(colliderOn(coll)) << coll;
    EXPECT_TRUE(wash().isRoutineRunning("MoveMommyBack"));
    // The opposite of an ordinary right drop, which leaves this hint on.
    EXPECT_FALSE(at("bas12/hint").activeSelf());
}

TEST_F(ColliderScrWash, SecondPileIntoTheMachineBecomesTheCurrentOne) {
    open();
    finishSorting();
    // Starts with pile 2 to show that the piles need not go in by number; ctr2 then holds the
    // number of the loaded pile.
    loadPile(2);
    EXPECT_EQ(gm().ctr2, 2);
    // The other two piles and the machine's own target close as well, so no second pile can follow
    // while this one is inside.
    EXPECT_FALSE(colliderOn("RollObj1"));
    EXPECT_FALSE(colliderOn("RollObj3"));
    EXPECT_FALSE(colliderOn("RollObj2"));
    EXPECT_FALSE(colliderOn("macColl"));
    auto& pile = at("RollObj2");
    EXPECT_EQ(pile.parent()->name(), "macColl");
    // Relative to macColl, the new parent, so the numbers hold wherever the machine stands.
    EXPECT_EQ(pile.localPosition(), eng::Vec3(0.07f, -0.42f, 0));
    EXPECT_FALSE(pile.tryGet<Drag>());
    EXPECT_FALSE(at("RollObj2/inMachine").get<ChangeOrder>().enabled());
    EXPECT_EQ(at("RollObj2/inMachine/unwashed").get<eng::SpriteRenderer>().sortingOrder, 33);
    EXPECT_FALSE(at("bas2/hint").activeSelf());
    EXPECT_FALSE(at("closedDoor/hint").activeSelf());
    EXPECT_FALSE(wash().BasketsAnim);
}

// The parameter is the number of the bottle.
class ColliderScrDetergent : public ColliderScrWash, public ::testing::WithParamInterface<int> {};

TEST_P(ColliderScrDetergent, EveryBottlePoursAndPaysOnlyTheOwnOneKeepsTheWashClean) {
    const int bottle = GetParam();
    open();
    finishSorting();
    loadPile(1);
    zoomIn();
    openBox();
    // Sorting may have earned something already, so the pour is measured as a difference from
    // here.
    int earned = gm()._TotalEarnCoin;
    eng::Vec3 home = at("deg" + std::to_string(bottle)).localPosition();
    const int wrongTicks = played("v4");
    dragTo("deg" + std::to_string(bottle), "liqBoxColl");
    // Pile 1 is in the machine, so bottle 1 is its own soap and 2 and 3 are wrong.
    EXPECT_EQ(gm().wrongDet, bottle != 1);
    // A wrong soap is told at once: the box shakes red with the wrong sound.
    auto* cue = at("liquidBox").tryGet<WrongCue>();
    // With the right soap the box may carry no WrongCue at all; the null test turns that into "not
    // playing".
    EXPECT_EQ(cue && cue->playing(), bottle != 1);
    // The wrong sound as it is picked up (as ever) and again as it lands.
    EXPECT_EQ(played("v4") - wrongTicks, bottle != 1 ? 2 : 0);
    // The bottles and the box close as soon as one lands, so a second soap cannot be poured into
    // the same wash.
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(colliderOn("deg" + std::to_string(n)));
    EXPECT_FALSE(colliderOn("liqBoxColl"));

    auto& deg = at("deg" + std::to_string(bottle));
    seconds(1.2f); // tilted over the box
    EXPECT_NEAR(deg.localEuler().z, 100, 0.01);
    EXPECT_TRUE(at(deg.name() + "/stream").get<eng::SpriteRenderer>().enabled());
    EXPECT_EQ(gm()._TotalEarnCoin, earned + 1); // the pour pays, whichever soap it is
    const eng::Color foam = at("liquidBox/liquid").get<eng::SpriteRenderer>().color;
    // Murky foam is judged by its red part alone: under 0.9 for a wrong soap, at least 0.9 for the
    // right one.
    EXPECT_EQ(foam.r < 0.9f, bottle != 1) << "a wrong soap's foam is murky";
    // The box can be tapped once the pour is over. Waiting for that, up to 6 seconds, avoids tying
    // the test to the exact length of the animation.
    ASSERT_TRUE(until([&] { return tapOn("liquidBox"); }, 6));
    EXPECT_EQ(logged("Angle = 100"), 1);
    // The bottle must be back in its place and upright, with stream and glint off.
    EXPECT_EQ(deg.localPosition(), home);
    EXPECT_NEAR(deg.localEuler().z, 0, 0.01);
    EXPECT_EQ(at("liquidBox/liquid").localScale(), eng::Vec3(1, 1, 1));
    EXPECT_FALSE(at(deg.name() + "/stream").get<eng::SpriteRenderer>().enabled());
    EXPECT_FALSE(at(deg.name() + "/glint").activeSelf());
    EXPECT_TRUE(at("liquidBox/hint").activeSelf());
    EXPECT_FALSE(deg.tryGet<Drag>());
    auto anims = deg.getAll<eng::Animator>();
    // Asserted, because the next lines read the first entry. A leftover second animator from the
    // pour would fail here too.
    ASSERT_EQ(anims.size(), 1u);
    EXPECT_FALSE(anims[0]->enabled());
    EXPECT_EQ(anims[0]->controller, wash().degAnim);
    EXPECT_EQ(exceptions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Bottles, ColliderScrDetergent, ::testing::Values(1, 2, 3));

TEST_F(ColliderScrWash, TwelveCoinsPayTwoThenTheShopOpens) {
    open(10); // sorting and pouring earn the two that make twelve
    finishSorting();
    loadPile(1);
    zoomIn();
    openBox();
    pour(1);
    closeBox();
    // Asserted because the sums below build on it: 12 - 5 = 7, then 7 - 5 = 2.
    ASSERT_EQ(coins(), 12);
    payCoin(1);
    EXPECT_EQ(coins(), 7);
    EXPECT_EQ(gm().coinsCtr, 1);
    EXPECT_FALSE(at("CoinHandler/shop2").activeSelf());
    // Seven coins still cover the price of five, so the next coin can be dragged.
    EXPECT_TRUE(at("coin2").tryGet<Drag>());
    EXPECT_EQ(at("coin1").localPosition(), at("coin1").get<PositionScr>().initialPosition);
    EXPECT_FALSE(at("coin1").get<eng::SpriteRenderer>().enabled());
    EXPECT_EQ(played("CoinInS"), 1);

    payCoin(2);
    EXPECT_EQ(coins(), 2);
    EXPECT_EQ(gm().coinsCtr, 2);
    // Two coins left do not cover another five: the third coin cannot be dragged and the shop
    // opens instead.
    EXPECT_FALSE(at("coin3").tryGet<Drag>());
    EXPECT_TRUE(at("CoinHandler/shop2").activeSelf());
    // Two of the three coins are paid, so the machine's button must stay shut.
    EXPECT_FALSE(tapOn("macBtn"));
}

// The parameter tells whether a wrong soap was poured.
class ColliderScrThirdCoin : public ColliderScrWash, public ::testing::WithParamInterface<bool> {};

TEST_P(ColliderScrThirdCoin, ThirdCoinReadiesTheMachineAndWarnsOfAWrongSoap) {
    const bool wrong = GetParam();
    open();
    finishSorting();
    loadPile(1);
    zoomIn();
    openBox();
    // Bottle 3 serves as the wrong soap for pile 1.
    pour(wrong ? 3 : 1);
    closeBox();
    int before = coins();
    for (int i = 1; i <= 3; ++i)
        payCoin(i);
    // Three coins at five each.
    EXPECT_EQ(coins(), before - 15);
    // The third coin sets the count back to 0 rather than leaving it at 3, ready for the next
    // wash.
    EXPECT_EQ(gm().coinsCtr, 0);
    EXPECT_TRUE(tapOn("macBtn"));
    EXPECT_TRUE(wash().macbtnAnim);
    EXPECT_TRUE(wash().isRoutineRunning("MacBtnEffect"));
    EXPECT_FALSE(colliderOn("coinHolder"));
    // A wrong soap does not block the machine; it adds one warning sound.
    EXPECT_EQ(played("v8"), wrong ? 1 : 0);
    EXPECT_EQ(at("CoinsBubble").localPosition(),
              at("CoinsBubble").get<PositionScr>().initialPosition);
    for (const char* c : {"coin1", "coin2", "coin3"}) {
        // A paid coin is hidden. After the third one they must be visible again, with their
        // animators off.
        EXPECT_TRUE(at(c).get<eng::SpriteRenderer>().enabled()) << c;
        EXPECT_FALSE(at(c).get<eng::Animator>().enabled()) << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Soap, ColliderScrThirdCoin, ::testing::Bool());

TEST_F(ColliderScrWash, WashedPileGoesBackAndTheNextPilesOpen) {
    open();
    finishSorting();
    washPile(1, 1);
    unload(1);
    // The drop below needs this target open; unloading the pile is what leaves it so.
    EXPECT_TRUE(colliderOn("bas1/bas1front"));
    int earned = gm()._TotalEarnCoin;
    dragTo("RollObj1", "bas1front");
    // These hold right after the drop, before the pile has settled. The index is the number of the
    // pile.
    EXPECT_TRUE(wash().doneWashing[1]);
    EXPECT_EQ(gm()._TotalEarnCoin, earned + 1);
    EXPECT_TRUE(at("RollObj1/inMachine/washed").activeSelf());
    // The count moves on to 2 when the pile has settled. Asserted, since the checks below are
    // meant for that moment.
    ASSERT_TRUE(until([&] { return gm().NoOfPiles == 2; }, 1.5f));
    auto& pile = at("RollObj1");
    EXPECT_EQ(pile.parent()->name(), "bas1");
    EXPECT_EQ(pile.localPosition(), eng::Vec3(0, 0, 0));
    EXPECT_FALSE(colliderOn("RollObj1"));
    EXPECT_FALSE(colliderOn("bas1/bas1front"));
    EXPECT_EQ(logged("Next Cloths Work Now!!!!"), 1);
    EXPECT_TRUE(colliderOn("macColl"));
    // The machine's target opens with the count, but the remaining piles follow a little later.
    // The pile already washed must stay shut.
    seconds(0.6f);
    EXPECT_TRUE(colliderOn("RollObj2"));
    EXPECT_TRUE(colliderOn("RollObj3"));
    EXPECT_FALSE(colliderOn("RollObj1"));
    EXPECT_EQ(played("v7"), 1);
    EXPECT_TRUE(wash().BasketsAnim);
    EXPECT_FALSE(at("Adcaller1").activeSelf());
}

TEST_F(ColliderScrWash, ThirdPileBackEndsTheSceneWithTheReward) {
    open();
    finishSorting();
    washPile(1, 1);
    // Set after the wash and before the pile goes back, so that pile 1 is taken for the last of
    // three.
    gm().NoOfPiles = 3; // the first two are back already
    unload(1);
    dragTo("RollObj1", "bas1front");
    ASSERT_TRUE(until([&] { return gm().Done; }, 1.5f));
    EXPECT_EQ(logged("Done Scene!"), 1);
    EXPECT_EQ(played("v6"), 1);
    // The popup is checked three times: off when Done is set, still off after 1.05 seconds with
    // the door already open to a tap, and on after another half second.
    EXPECT_FALSE(at("RewardPopup").activeSelf());
    seconds(1.05f);
    // The coin button is shut in the meantime, while the door can be tapped.
    EXPECT_FALSE(tapOn("CoinHandler/CoinBtn"));
    EXPECT_TRUE(tapOn("openDoor"));
    EXPECT_FALSE(at("RewardPopup").activeSelf());
    seconds(0.5f);
    EXPECT_TRUE(at("RewardPopup").activeSelf());
}

TEST_F(ColliderScrWash, CatchBoxRemovesCoinBubblesOnly) {
    open();
    auto& box = at("boxColl1");
    // Both copies are made right on the box, so the kind of bubble is the one thing that can
    // decide which of them goes.
    auto& coinBubble = eng::instantiate(at("bubbleOriginals/bubble1"), box.position());
    auto& plainBubble = eng::instantiate(at("bubbleOriginals/bubble4"), box.position());
    // An ObjRef turns false when its object is destroyed. The plain references above would dangle
    // after the frames below and must not be used there.
    eng::ObjRef coin(coinBubble), plain(plainBubble);
    frames(2);
    EXPECT_FALSE(coin);
    EXPECT_TRUE(plain);
}

// The scenes register their rules; the walk keeps the game's order across them.
TEST(ColliderScrWalk, RunsTheScenesRulesInTheGamesOrder) {
    // No scene is opened here, yet the list goes beyond the wash to hanging and ironing, so the
    // rules must be in place before a scene loads. The comparison covers the whole sequence: a new
    // rule needs its exact place in this list.
    const std::vector<std::string_view> order = {
        "BubbleCollected", "WrongSortingBasket", "ClothIntoBasket",      "PileIntoMachine",
        "DetergentPoured", "CoinPaid",           "WashedPileBack",       "ClothHung",
        "ClothTakenDown",  "DryingWrongBasket",  "IronedClothIntoBasket"};
    EXPECT_EQ(ColliderScr::Walk(), order);
}

} // namespace
} // namespace washtest
