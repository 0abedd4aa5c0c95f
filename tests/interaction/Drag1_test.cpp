// Drag1: the washed pile carried out of the machine, and the press and release reactions of
// the other scenes' clothes, ironed clothes and items.
#include <gtest/gtest.h>

#include "core/PositionScr.h"
#include "effects/ChangeOrder.h"
#include "eng/core/sprite_renderer.h"
#include "interaction/Drag1.h"
#include "scenes/wash/wash_fixture.h"

namespace washtest {
namespace {

using Drag1Wash = WashFixture;

// The pile must be sorted, washed and unloaded first; the assertion on Drag1 confirms that this
// run-up has made the pile draggable this way before the press is tried.
TEST_F(Drag1Wash, WashedPileShowsItsBasketWhileHeldAndGoesBackIntoTheMachine) {
    open();
    finishSorting();
    washPile(1, 1);
    unload(1);
    ASSERT_TRUE(at("RollObj1").tryGet<Drag1>());
    eng::Vec3 start = at("RollObj1").position();
    down(start);
    // The press swaps the hints: the door's goes out and the first basket's comes on, showing
    // where the washed pile belongs.
    EXPECT_FALSE(at("closedDoor/hint").activeSelf());
    EXPECT_TRUE(at("bas1/hint").activeSelf());
    // The machine part and the washed look inside it switch orders together, with the look above
    // its container both times: 211 over 210 while held, 33 over 28 at rest.
    EXPECT_EQ(at("RollObj1/inMachine").get<eng::SpriteRenderer>().sortingOrder, 210);
    EXPECT_EQ(at("RollObj1/inMachine/washed/look").get<eng::SpriteRenderer>().sortingOrder, 211);
    move(start + eng::Vec3(-1, 1.5f, 0));
    up(start + eng::Vec3(-1, 1.5f, 0));
    // The drop point is 1 unit left and 1.5 up from the start, so an exact match means the pile
    // was put back rather than left where the finger let go.
    EXPECT_EQ(at("RollObj1").position(), start);
    EXPECT_TRUE(at("closedDoor/hint").activeSelf());
    EXPECT_FALSE(at("bas1/hint").activeSelf());
    EXPECT_EQ(at("RollObj1/inMachine").get<eng::SpriteRenderer>().sortingOrder, 28);
    EXPECT_EQ(at("RollObj1/inMachine/washed/look").get<eng::SpriteRenderer>().sortingOrder, 33);
}

TEST_F(Drag1Wash, OtherScenesItemsReactByTag) {
    // The ghost's renderer and the shirt's ChangeOrder both start disabled, so whatever they show
    // later must come from the press. Each of the three draggable objects has a different tag and
    // so takes a different reaction.
    show(R"(
      {"name": "basket", "children": [{"name": "hint", "active": false}]},
      {"name": "ghost", "components": [{"type": "SpriteRenderer", "sprite": "wash/bubble_plain", "enabled": false}]},
      {"name": "shirt", "tag": "clothes", "pos": [-3, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "up", "sortingOrder": 3},
        {"type": "BoxCollider", "isTrigger": true},
        {"type": "ChangeSprite", "MouseDownSpr": "down", "MouseUpSpr": "up"},
        {"type": "ChangeOrder", "OrderOnDown": 50, "OrderOnUp": 3, "enabled": false},
        {"type": "Drag1", "obj": "ghost"}]},
      {"name": "ironed", "tag": "ClothTag", "pos": [0, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true}, {"type": "Drag1"}],
       "children": [{"name": "a"}, {"name": "b"}, {"name": "arrow"}]},
      {"name": "toy", "tag": "ObjectsToCollect", "pos": [3, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true}, {"type": "Drag1"},
        {"type": "PositionScr", "initialPosition": [3, -1, 0]}]})");

    auto& shirt = at("shirt");
    down(shirt.position());
    EXPECT_EQ(shirt.get<eng::SpriteRenderer>().sprite, "down");
    EXPECT_EQ(shirt.get<eng::SpriteRenderer>().sortingOrder, 50);
    EXPECT_TRUE(at("ghost").get<eng::SpriteRenderer>().enabled());
    up(shirt.position());
    EXPECT_EQ(shirt.get<eng::SpriteRenderer>().sprite, "up");
    EXPECT_EQ(shirt.get<eng::SpriteRenderer>().sortingOrder, 3);
    EXPECT_FALSE(at("ghost").get<eng::SpriteRenderer>().enabled());

    // For this tag the press hides the arrow, the third child, and lights the basket's hint; the
    // release undoes both.
    down(at("ironed").position());
    EXPECT_FALSE(at("ironed/arrow").activeSelf());
    EXPECT_TRUE(at("basket/hint").activeSelf());
    up(at("ironed").position());
    EXPECT_TRUE(at("ironed/arrow").activeSelf());
    EXPECT_FALSE(at("basket/hint").activeSelf());

    down(at("toy").position());
    move({1, 2, 0});
    up({1, 2, 0});
    // The toy was picked up at y 0 but lands at y -1: the release uses PositionScr's
    // initialPosition, not the place where the press happened.
    EXPECT_EQ(at("toy").localPosition(), eng::Vec3(3, -1, 0));
    EXPECT_EQ(exceptions(), 0);
}

} // namespace
} // namespace washtest
