/*
 * Checks which object the engine picks at the screen centre when an interface button and a board
 * with a 2D collider lie on top of each other. The fixture gives the button no picture; the tests
 * add one kind or another, change its order and ask again.
 */
#include <gtest/gtest.h>

#include "eng/core/camera.h"
#include "eng/core/colliders.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/ui_image.h"
#include "eng/core/world.h"
#include "engine/core/test_support.h"

using namespace eng;

namespace {
// A menu button under a pop-up board, both at the screen centre.
struct PointerTargetTest : ::testing::Test, eng::test::EngineFixture {
    // Bases are constructed before members, so the fixture's engine exists by the time these
    // initialisers create objects.
    Object& board = createObject("board");
    Object& button = createObject("button");
    PointerTargetTest() {
        createObject("cam").add<Camera>();
        board.add<SpriteRenderer>().sortingOrder = 600;
        board.add<BoxCollider2D>().size = {4, 4};
        button.add<UIButton>().size = {2, 2};
    }
    Object* atCentre() {
        frames(1); // colliders are synced once a frame
        return engine->topmostAt({640, 360});
    }
};
} // namespace

TEST_F(PointerTargetTest, AButtonOnASpriteIsCoveredByWhatIsDrawnAboveIt) {
    auto& sprite = button.add<SpriteRenderer>();
    // 30 is below the board's 600, so the board takes the pointer until it is switched off.
    sprite.sortingOrder = 30;
    EXPECT_EQ(atCentre(), &board);
    board.setActive(false);
    EXPECT_EQ(atCentre(), &button);
    board.setActive(true);
    sprite.sortingOrder = 600; // drawn level with the board: the button's
    EXPECT_EQ(atCentre(), &button);
    sprite.sortingOrder = 700;
    EXPECT_EQ(atCentre(), &button);
}

TEST_F(PointerTargetTest, AButtonOnAnInterfaceImageOrWithNoPictureComesFirst) {
    EXPECT_EQ(atCentre(), &button);
    // Order 1 is far below the board's 600 and the button still wins: an interface image's order
    // is not weighed against a sprite's.
    button.add<UIImage>().sortingOrder = 1;
    EXPECT_EQ(atCentre(), &button);
}
