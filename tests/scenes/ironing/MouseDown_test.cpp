// The press-and-hold handler: the finger flag follows the pointer with 0.1 s of grace after the
// lift, and a step is accepted when the finger, the swipe and the cloth's expected direction
// meet, testing right, then left, then up.
#include <gtest/gtest.h>

#include "scenes/ironing/MouseDown.h"
#include "scenes/ironing/ironing_fixture.h"

namespace ironingtest {
namespace {

struct MouseDownTest : IroningFixture {
    void SetUp() override {
        openIroning();
        seconds(1.6f); // the first cloth is on the board, its collider on
    }
};

TEST_F(MouseDownTest, TheFingerStaysOnTheClothBrieflyAfterTheLift) {
    eng::Vec3 p = at("white_shirt").position();
    down(p);
    EXPECT_TRUE(gm().FingerOnCloth);
    up(p);
    frames(4);
    EXPECT_TRUE(gm().FingerOnCloth);
    frames(3);
    EXPECT_FALSE(gm().FingerOnCloth);
}

TEST_F(MouseDownTest, AcceptsOneStepAFrameInTheOrderRightLeftUp) {
    FoldCloth& f = fold("white_shirt");
    f.arrows[1]->setActive(true);
    f.right = f.left = true;
    gm().swipeRight = gm().swipeLeft = true;
    gm().FingerOnCloth = true;
    frames(1);
    EXPECT_EQ(gm().ctr2, 2);
    EXPECT_FALSE(f.arrows[1]->activeSelf());
    EXPECT_EQ(at("white_shirt").get<eng::SpriteRenderer>().sprite,
              "ironing/cloth_white_shirt_fold1");
    EXPECT_FALSE(gm().swipeRight);
    EXPECT_TRUE(gm().swipeLeft) << "right is tested first and takes the frame";
    EXPECT_TRUE(f.arrows[2]->activeSelf()) << "FoldNow showed the next arrow";
    EXPECT_TRUE(f.right && !f.left) << "and set the direction it waits for";

    // Without the finger nothing is taken, whatever the flags say.
    gm().FingerOnCloth = false;
    f.up = gm().swipeUp = true;
    frames(1);
    EXPECT_EQ(gm().ctr2, 2);
}

} // namespace
} // namespace ironingtest
