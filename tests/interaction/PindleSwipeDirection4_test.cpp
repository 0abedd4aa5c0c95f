// Swipes become one of four directions; each raises its flag until a scheduled Reset, the up
// flag only briefly, and nothing happens without the label.
#include <gtest/gtest.h>

#include "eng/core/text_mesh.h"
#include "interaction/PindleSwipeDirection4.h"
#include "scenes/ironing/ironing_fixture.h"

namespace ironingtest {
namespace {

struct SwipeTest : IroningFixture {
    void SetUp() override { openIroning(); }
    PindleSwipeDirection4& detector() { return at("swipeDetector").get<PindleSwipeDirection4>(); }
    // The swipe is handed straight to the detector, past the input queue; the last test goes
    // through the queue to cover that path too.
    void swipe(float dx, float dy) {
        eng::Swipe s{};
        s.delta = {dx, dy};
        detector().OnSwipe(s);
    }
    std::string label() { return at("InfoText").get<eng::TextMesh>().text; }
    // The three flags are packed into one number: right 1, left 2, up 4. One comparison then
    // checks that the expected flag is set and the others are clear; down has no flag and gives 0.
    int flags() {
        return (gm().swipeRight ? 1 : 0) | (gm().swipeLeft ? 2 : 0) | (gm().swipeUp ? 4 : 0);
    }
};

TEST_F(SwipeTest, EachSwipeRaisesOneDirection) {
    struct Case {
        float dx, dy;
        const char* text;
        int flags;
    };
    // The longer axis decides. With (200, -199) the horizontal part is larger by just 1, and the
    // swipe still counts as right.
    const Case cases[] = {
        {-200, 30, "You swiped left!", 2},
        {200, -199, "You swiped right!", 1},
        {10, 150, "You swiped up!", 4},
        {-40, -150, "You swiped down!", 0},
    };
    int sounds = played("swipe");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // All flags start raised, so a swipe must also clear the ones that do not apply: left
        // takes the packed value from 7 to 2, down from 7 to 0.
        gm().swipeRight = gm().swipeLeft = gm().swipeUp = true;
        swipe(c.dx, c.dy);
        EXPECT_EQ(label(), c.text);
        EXPECT_EQ(flags(), c.flags);
        EXPECT_EQ(played("swipe"), ++sounds);
    }
    // Exactly diagonal: no test holds.
    swipe(120, 120);
    // The label still holds the last case's text and the sound count has not moved, so an
    // undecided swipe leaves no trace.
    EXPECT_EQ(label(), "You swiped down!");
    EXPECT_EQ(played("swipe"), sounds);
}

TEST_F(SwipeTest, FlagsLiveUntilTheirScheduledReset) {
    swipe(-200, 0);
    seconds(0.5f);
    swipe(200, 0);
    EXPECT_TRUE(gm().swipeRight);
    // The check comes 1.01 s after the left swipe but 0.51 s after the right one, so the Reset
    // that cleared the flag was scheduled by the left swipe.
    seconds(0.51f);
    EXPECT_FALSE(gm().swipeRight) << "the left swipe's Reset also ends the right flag";
    swipe(0, 200);
    frames(5);
    // The up flag outlives five frames and is gone after seven, far sooner than the sideways
    // flags.
    EXPECT_TRUE(gm().swipeUp);
    frames(2);
    EXPECT_FALSE(gm().swipeUp);
}

TEST_F(SwipeTest, WithoutTheLabelSwipesDoNothing) {
    detector().InfoText = {};
    swipe(-200, 0);
    EXPECT_FALSE(gm().swipeLeft);
    EXPECT_EQ(played("swipe"), 0);
    // Disabled, the detector does not hear the touch library either.
    detector().InfoText = eng::ObjRef(at("InfoText"));
    detector().setEnabled(false);
    eng::Swipe s{};
    s.delta = {-200, 0};
    engine->input().injectSwipe(s);
    engine->input().dispatchSwipes();
    EXPECT_FALSE(gm().swipeLeft);
    detector().setEnabled(true);
    // No second swipe is injected: the first one is still waiting and reaches the detector once it
    // is enabled again.
    engine->input().dispatchSwipes();
    EXPECT_TRUE(gm().swipeLeft);
}

} // namespace
} // namespace ironingtest
