// Picking up, following and putting back with Drag, and its press and release reactions by
// tag on the wash scene's clothes, piles, bottles and coins.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "effects/ChangeOrder.h"
#include "eng/core/animator.h"
#include "eng/core/colliders.h"
#include "eng/core/sprite_renderer.h"
#include "interaction/Drag.h"
#include "scenes/wash/wash_fixture.h"

namespace washtest {
namespace {

using DragWash = WashFixture;

// The test covers a whole drag: the press state, the finger offset over a long path, and the
// return of everything the press changed.
TEST_F(DragWash, ClothFollowsTheFingerAndGoesBackExactlyWhereItWasPickedUp) {
    open();
    walkIn();
    auto& cloth = at("cloth_purple_hoodie");
    eng::Vec3 start = cloth.position();
    eng::Vec3 grip = start + eng::Vec3(0.2f, -0.1f, 0); // off centre: the offset is kept
    down(grip);
    EXPECT_EQ(cloth.localScale(), eng::Vec3(1.2f, 1.2f, 1));
    // The press lifts the cloth to order 1000 and enables its ChangeOrder; the release must bring
    // back 8 and disable it again, or the cloth would stay in its carried state.
    EXPECT_EQ(cloth.get<eng::SpriteRenderer>().sortingOrder, 1000);
    EXPECT_TRUE(cloth.get<ChangeOrder>().enabled());
    EXPECT_FALSE(at("bas12/hint").activeSelf());
    // The game manager holds the pick-up position, which is the cloth's own position and not the
    // grip point beside it.
    EXPECT_EQ(gm().is_old_position, start);

    // A long wander over the room (nowhere near a basket) before letting go.
    std::vector<eng::Vec3> path = {
        {2.5f, 2.5f, 0}, {-4, 2.8f, 0}, {4.5f, 0.5f, 0}, {3.0f, -0.2f, 0}};
    eng::Vec3 from = grip;
    for (eng::Vec3 to : path) {
        // Each leg is walked in 20 equal steps from 1/20 to 20/20, so the last step lands on the
        // leg's end and the next leg starts there without a jump.
        for (int i = 1; i <= 20; ++i) {
            eng::Vec3 p = from + (to - from) * (i / 20.0f);
            move(p);
            // The grip was 0.2 right of and 0.1 below the cloth's centre, so the centre must stay
            // 0.2 left of and 0.1 above the finger. A finger at (2.5, 2.5) puts the cloth at (2.3,
            // 2.6).
            EXPECT_NEAR(cloth.position().x, p.x - 0.2f, 1e-3);
            EXPECT_NEAR(cloth.position().y, p.y + 0.1f, 1e-3);
        }
        from = to;
    }
    up(from);
    // After 80 moves the match is still exact, without a tolerance: the return has to use the
    // stored position, since undoing the moves one by one would gather rounding errors.
    EXPECT_EQ(cloth.position(), start);
    EXPECT_EQ(cloth.localScale(), eng::Vec3(1, 1, 1));
    EXPECT_EQ(cloth.get<eng::SpriteRenderer>().sortingOrder, 8);
    EXPECT_FALSE(cloth.get<ChangeOrder>().enabled());
    EXPECT_TRUE(at("bas12/hint").activeSelf());
    // Letting go away from a basket must not count the cloth as sorted.
    EXPECT_EQ(gm().ctr, 0);
}

// The view spans 3.6 units up and down and 6.4 to the right of the origin. The finger goes well
// beyond that, and the cloth has to stop with its edges, not just its centre, inside.
TEST_F(DragWash, ACarriedClothStaysWhollyInView) {
    open();
    walkIn();
    auto& cloth = at("cloth_purple_hoodie");
    const eng::Vec3 start = cloth.position();
    const eng::Vec3 size = cloth.get<eng::BoxCollider>().size;
    const eng::Vec3 k = cloth.lossyScale();
    // Half the collider size times the world scale gives the distance from centre to edge. It is
    // measured before the press, so it describes the cloth at its resting scale.
    const float halfW = size.x * k.x / 2, halfH = size.y * k.y / 2;
    down(start);
    // Past the bottom edge (where a banner's band would cut it off), then past the right one.
    for (eng::Vec3 to : {eng::Vec3(start.x, -9, 0), eng::Vec3(12, -9, 0), eng::Vec3(12, 9, 0)}) {
        // The finger goes below the view, then into the bottom right corner, then up to the top
        // right one, so both axes are limited at once and the vertical limit is tried at both
        // ends.
        move(to);
        const eng::Vec3 p = cloth.position();
        EXPECT_GE(p.y - halfH, -3.6f - 1e-3f);
        EXPECT_LE(p.y + halfH, 3.6f + 1e-3f);
        EXPECT_LE(p.x + halfW, 6.4f + 1e-3f);
    }
    move({0, 0, 0}); // back in the middle it follows the finger again
    // The cloth was gripped at its own centre, so there is no offset and its position equals the
    // finger's. It also shows that the clamping did not shift the stored grip.
    EXPECT_NEAR(cloth.position().x, 0, 1e-3);
    EXPECT_NEAR(cloth.position().y, 0, 1e-3);
    up({0, 0, 0});
    EXPECT_EQ(cloth.position(), start);
}

TEST_F(DragWash, PilePressShowsItsMachineLookAndStopsTheBasketHints) {
    open();
    finishSorting();
    tap("closedDoor");
    // The hint routine has to be running before the press; otherwise finding it stopped afterwards
    // would prove nothing.
    ASSERT_TRUE(until([&] { return wash().isRoutineRunning("ShowBasketsAnim"); }, 1));
    eng::Vec3 start = at("RollObj1").position();
    down(start);
    // The dirty pile is swapped for the look it has in the machine: the container's renderer goes
    // on at 210 and the unwashed part shows one order above it.
    EXPECT_FALSE(at("RollObj1/dirty").activeSelf());
    EXPECT_TRUE(at("RollObj1/inMachine").get<eng::SpriteRenderer>().enabled());
    EXPECT_EQ(at("RollObj1/inMachine").get<eng::SpriteRenderer>().sortingOrder, 210);
    EXPECT_TRUE(at("RollObj1/inMachine/unwashed").activeSelf());
    EXPECT_EQ(at("RollObj1/inMachine/unwashed").get<eng::SpriteRenderer>().sortingOrder, 211);
    // Both the flag and the routine are checked, since the hints are stopped by clearing one and
    // ending the other. The release has to restore both, or the baskets would give no more hints.
    EXPECT_FALSE(wash().BasketsAnim);
    EXPECT_FALSE(wash().isRoutineRunning("ShowBasketsAnim"));
    EXPECT_EQ(played("RollObj1"), 1);

    move(start + eng::Vec3(0, 1.2f, 0));
    // A release 1.2 units above the start misses the machine, so the pile takes the full way back:
    // position, dirty look, orders and basket hints.
    up(start + eng::Vec3(0, 1.2f, 0));
    EXPECT_EQ(at("RollObj1").position(), start);
    EXPECT_TRUE(at("RollObj1/dirty").activeSelf());
    EXPECT_FALSE(at("RollObj1/inMachine").get<eng::SpriteRenderer>().enabled());
    EXPECT_EQ(at("RollObj1/inMachine").get<eng::SpriteRenderer>().sortingOrder, 28);
    EXPECT_FALSE(at("RollObj1/inMachine/unwashed").activeSelf());
    EXPECT_EQ(at("RollObj1/inMachine/unwashed").get<eng::SpriteRenderer>().sortingOrder, 33);
    EXPECT_TRUE(wash().BasketsAnim);
    EXPECT_TRUE(wash().isRoutineRunning("ShowBasketsAnim"));
}

TEST_F(DragWash, OneChildPileSwitchesTheOrdersOfItsParts) {
    open();
    walkIn();
    // The other pile layout: one child whose children are the parts.
    auto& pile = eng::createObject("RollObj9");
    // The tag selects the pile reaction, and having a single child selects the branch that goes
    // through that child's own children.
    pile.setTag("Piles");
    pile.setPosition({4.5f, 2.5f, 0});
    pile.add<eng::BoxCollider>().isTrigger = true;
    pile.add<Drag>();
    auto& parts = eng::createObject("parts", &pile);
    for (int i = 0; i < 2; ++i) {
        auto& part = eng::createObject("part", &parts);
        // The starting order 5 differs from both 90 and 40, so each later check proves a switch.
        // ChangeOrder starts disabled, which leaves the 5 alone until the press.
        part.add<eng::SpriteRenderer>().sortingOrder = 5;
        auto& order = part.add<ChangeOrder>();
        order.OrderOnDown = 90;
        order.OrderOnUp = 40;
        order.setEnabled(false);
    }
    // One frame passes so that the objects just created take part in the scene before they are
    // pressed.
    frames(1);
    down(pile.position());
    for (auto& part : parts.children())
        EXPECT_EQ(part->get<eng::SpriteRenderer>().sortingOrder, 90);
    up(pile.position());
    for (auto& part : parts.children())
        EXPECT_EQ(part->get<eng::SpriteRenderer>().sortingOrder, 40);
    EXPECT_EQ(exceptions(), 0);
}

TEST_F(DragWash, BottlePressSaysWhetherItSuitsThePile) {
    open();
    finishSorting();
    // Pile 2 is loaded, so deg2 is the matching bottle and deg3 a wrong one. The zoom and the open
    // box come before the bottles are pressed.
    loadPile(2);
    zoomIn();
    openBox();
    struct Case {
        const char* bottle;
        const char* voice;
    };
    // The matching bottle is answered with v5 and the other with v4.
    for (Case c : {Case{"deg2", "v5"}, Case{"deg3", "v4"}}) {
        // The count is taken afresh for each bottle, so voices played during the setup or the
        // previous case do not disturb the check for one more play.
        int before = played(c.voice);
        eng::Vec3 p = at(c.bottle).position();
        down(p);
        EXPECT_EQ(played(c.voice), before + 1) << c.bottle;
        // The box hint and the order change from 45 to 220 are the same for both bottles; of the
        // things checked here, just the voice depends on the match.
        EXPECT_TRUE(at("liquidBox/hint").activeSelf());
        EXPECT_EQ(at(c.bottle).get<eng::SpriteRenderer>().sortingOrder, 220);
        up(p);
        EXPECT_FALSE(at("liquidBox/hint").activeSelf());
        EXPECT_EQ(at(c.bottle).get<eng::SpriteRenderer>().sortingOrder, 45);
    }
}

TEST_F(DragWash, PressingACoinStopsEveryShineAndOnlyTheReleasedOneShinesAgain) {
    open();
    finishSorting();
    loadPile(1);
    zoomIn();
    openBox();
    pour(1);
    closeBox();
    // The coins shine by a routine that starts once the box is closed after pouring; it must be
    // running for the press to have something to stop.
    ASSERT_TRUE(wash().isRoutineRunning("OnCoinAnimator"));
    eng::Vec3 p = at("coin2").position();
    down(p);
    // The press ends the routine and switches off the held coin's animator, while the holder
    // starts its own effect to show the target.
    EXPECT_FALSE(wash().isRoutineRunning("OnCoinAnimator"));
    EXPECT_FALSE(at("coin2").get<eng::Animator>().enabled());
    EXPECT_TRUE(wash().isRoutineRunning("CoinHolderEffect"));
    move(p + eng::Vec3(0, -0.8f, 0));
    // A drop 0.8 below the start does not reach the holder, so the coin returns exactly and the
    // holder's effect ends.
    up(p + eng::Vec3(0, -0.8f, 0));
    EXPECT_EQ(at("coin2").position(), p);
    EXPECT_FALSE(wash().isRoutineRunning("CoinHolderEffect"));
    EXPECT_TRUE(at("coin2").get<eng::Animator>().enabled());
    // For 90 frames the other two coins must stay still, which shows that the release turned on
    // one animator and did not restart the shine of all three.
    for (int i = 0; i < 90; ++i) {
        frames(1);
        EXPECT_FALSE(at("coin1").get<eng::Animator>().enabled());
        EXPECT_FALSE(at("coin3").get<eng::Animator>().enabled());
    }
    seconds(0.3f);
    // The effect turns the holder about z, so after it is stopped the holder must come back to an
    // upright angle instead of freezing at a tilt.
    EXPECT_NEAR(at("coinHolder").localEuler().z, 0, 1e-3);
}

// No scene is needed, as the order is read from a static function. The comparison is by position,
// so swapping two reactions fails even if the same three remain.
TEST(DragReactions, RunInTheGamesOrder) {
    const std::vector<std::string_view> order = {"pick-up click", "reactions by tag", "tools"};
    EXPECT_EQ(Drag::Order(), order);
}

} // namespace
} // namespace washtest
