// The wash scene's sequence: its start, the walks in and out, the basket hints, the back
// pop-up and the ways out.
#include <gtest/gtest.h>

#include "core/PositionScr.h"
#include "eng/core/animator.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tween/tween_engine.h"
#include "interaction/DragValues.h"
#include "scenes/loading/SplashScr.h"
#include "scenes/wash/wash_fixture.h"

namespace washtest {
namespace {

using WashSequence = WashFixture;

// Each field first gets a value that differs from the one expected after the start, such as 3
// against 1 for ctr2, so a field the start leaves alone fails its check. The reference taken
// before open() is read again after the scene has loaded.
TEST_F(WashSequence, StartResetsTheRunStateTheSceneUses) {
    auto& g = gm();
    g.Done = g.flag = g.wrongDet = true;
    g.ctr = 9;
    g.ctr2 = 3;
    g.coinsCtr = 2;
    g.count = 1;
    g.NoOfPiles = 4;
    open();
    EXPECT_FALSE(g.Done);
    EXPECT_FALSE(g.flag);
    EXPECT_FALSE(g.wrongDet);
    EXPECT_EQ(g.ctr, 0);
    EXPECT_EQ(g.ctr2, 1);
    EXPECT_EQ(g.coinsCtr, 0);
    EXPECT_EQ(g.count, 15);
    EXPECT_EQ(g.NoOfPiles, 1);
    EXPECT_TRUE(wash().flag1);
    EXPECT_FALSE(wash().macbtnAnim);
    EXPECT_FALSE(wash().BasketsAnim);
    EXPECT_TRUE(wash().isRoutineRunning("MoveCharcters"));
}

TEST_F(WashSequence, ClothesWaitForTheWalkInToEnd) {
    open();
    // True as soon as one collider is on. Negated, it therefore proves that none are on, while the
    // loop after the wait checks that the rest came on together with the first.
    auto anyClothOn = [&] {
        for (auto& c : wash().objects)
            if (c->get<eng::BoxCollider>().enabled()) return true;
        return false;
    };
    seconds(2.25f);
    EXPECT_EQ(at("Mommy").localPosition(), at("Mommy").get<PositionScr>().targetPosition);
    EXPECT_EQ(at("BabyObj").localPosition(), at("BabyObj").get<PositionScr>().targetPosition);
    EXPECT_FALSE(at("Mommy/MomWalk").get<eng::Animator>().enabled());
    EXPECT_FALSE(at("baby1/BabyWalk").get<eng::Animator>().enabled());
    // The two shadows differ at this moment: the baby's tween has ended while the mother's still
    // runs.
    EXPECT_EQ(engine->tweens().count(at("baby1/BabyShadow")), 0u);
    EXPECT_GT(engine->tweens().count(at("Mommy/MomShadow")), 0u);

    seconds(1.05f); // the baby cheers a second after arriving
    EXPECT_TRUE(at("BabyFront").activeSelf());
    EXPECT_FALSE(at("Babyside").activeSelf());

    seconds(1.3f); // 4.6 s in
    EXPECT_FALSE(anyClothOn());
    // The press and the release use the same point, so no drag is left open. An unchanged scale is
    // the sign that the press did not pick up the cloth.
    eng::Vec3 p = at("cloth_purple_hoodie").position();
    down(p); // nothing to pick up yet
    EXPECT_EQ(at("cloth_purple_hoodie").localScale(), eng::Vec3(1, 1, 1));
    up(p);
    // This narrow limit pins the moment the clothes come on to between about 4.6 s and 4.75 s
    // after the start.
    ASSERT_TRUE(until([&] { return anyClothOn(); }, 0.15f));
    for (auto& c : wash().objects)
        EXPECT_TRUE(c->get<eng::BoxCollider>().enabled()) << c->name();
    EXPECT_EQ(played("v3"), 1);
    EXPECT_TRUE(at("bas12/hint").activeSelf());
    seconds(1.2f);
    EXPECT_TRUE(at("Babyside").activeSelf());
    EXPECT_FALSE(at("BabyFront").activeSelf());
}

TEST_F(WashSequence, MotherWalksOutAndTheDoorOpensForTapping) {
    open();
    // Returns once the closed door can be tapped, so the checks below see the state after the walk
    // out.
    finishSorting();
    EXPECT_EQ(at("Mommy").localPosition(), at("Mommy").get<PositionScr>().initialPosition);
    EXPECT_NEAR(at("Mommy").euler().y, 180, 1e-3);
    // The baby's end place comes from DragValues, whereas the mother returns to the
    // initialPosition of her PositionScr.
    EXPECT_EQ(at("BabyObj").localPosition(), at("BabyObj").get<DragValues>().Pos);
    EXPECT_FALSE(at("Mommy/MomWalk").get<eng::Animator>().enabled());
    EXPECT_FALSE(at("baby1/BabyWalk").get<eng::Animator>().enabled());
    EXPECT_EQ(engine->tweens().count(at("Mommy/MomShadow")), 0u);
    EXPECT_TRUE(at("Adcaller2").activeSelf());
    EXPECT_EQ(at("closedDoor").get<eng::SpriteRenderer>().sortingOrder, 40);
    EXPECT_TRUE(colliderOn("closedDoor"));
}

TEST_F(WashSequence, BasketHintsSkipWashedPilesAndStopWhenNotWanted) {
    open();
    walkIn();
    // The index matches the basket number: entry 2 keeps bas2 dark while bas1 and bas3 flash. It
    // is set before the routine starts, so the first cycle already skips that basket.
    wash().doneWashing[2] = true;
    wash().BasketsAnim = true;
    wash().startRoutine("ShowBasketsAnim");
    auto flashing = [&](int n) {
        return at("bas" + std::to_string(n)).get<eng::Animator>().enabled();
    };
    // The checks fall about 5.05 s and 10.1 s after the routine starts. The second pass shows that
    // the hints repeat.
    for (int cycle = 0; cycle < 2; ++cycle) {
        seconds(5.05f);
        EXPECT_TRUE(flashing(1));
        EXPECT_FALSE(flashing(2));
        EXPECT_TRUE(flashing(3));
    }
    // A flash plays once and leaves the basket as it was.
    seconds(0.7f);
    EXPECT_FALSE(flashing(1));
    EXPECT_EQ(at("bas1").localScale(), eng::Vec3(1, 1, 1));

    // Clearing the flag silences the hints without ending the routine, which must still be running
    // at the end.
    wash().BasketsAnim = false;
    seconds(5.2f);
    EXPECT_FALSE(flashing(1));
    EXPECT_TRUE(wash().isRoutineRunning("ShowBasketsAnim"));
}

TEST_F(WashSequence, BackPopupAlwaysEndsAtItsTwoPlaces) {
    open();
    auto& popup = at("BackPopup");
    auto& pos = popup.get<PositionScr>();
    // The waits after moving down are 0.1, 0.2 and 0.3 s, and 0.15 s after moving back, all
    // shorter than the 0.55 s allowed for a full move below. Messages that arrive this early must
    // not shift the two end places.
    for (int i = 0; i < 3; ++i) {
        at("wash").sendMessage("MoveBackPopupDown");
        seconds(0.1f * (i + 1));
        at("wash").sendMessage("MovePopupBack");
        seconds(0.15f);
    }
    at("wash").sendMessage("MoveBackPopupDown");
    seconds(0.55f);
    EXPECT_EQ(popup.localPosition(), pos.targetPosition);
    tap("NoBtn");
    seconds(0.55f);
    EXPECT_EQ(popup.localPosition(), pos.initialPosition);
}

TEST_F(WashSequence, NextGoesThroughTheBarAndBackGoesHomeDirectly) {
    open();
    at("wash").sendMessage("next");
    frames(1);
    EXPECT_EQ(SplashScr::SceneNo, 4);
    EXPECT_EQ(eng::activeSceneIndex(), 2);

    open();
    // SceneNo is static and still holds 4 from the first half. Zeroing it lets the last check show
    // that the way back never wrote it.
    SplashScr::SceneNo = 0;
    at("wash").sendMessage("MoveBackPopupDown");
    seconds(0.55f);
    tap("YesBtn");
    EXPECT_EQ(eng::activeSceneIndex(), 1);
    EXPECT_EQ(SplashScr::SceneNo, 0);
}

} // namespace
} // namespace washtest
