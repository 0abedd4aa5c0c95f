// The washing machine: the zoom's exact mirror, the detergent box, the run with its countdown
// and stop, the spoiled wash, and the door after the last pile.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/PositionScr.h"
#include "eng/core/animator.h"
#include "eng/core/camera.h"
#include "eng/core/particle_system.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/text_mesh.h"
#include "interaction/Drag.h"
#include "scenes/wash/TextEnable.h"
#include "scenes/wash/wash_fixture.h"

namespace washtest {
namespace {

using WashMachine = WashFixture;

// A snapshot of what the zoom moves. The machine is recorded in world and local space because it
// changes parent: the world position shows what the player sees, the local one whether it returned
// properly to bg.
struct Framing {
    eng::Vec3 camera, coinBar, machineWorld, machineLocal;
    float zoom;
};

TEST_F(WashMachine, TwoWashCyclesBringCameraCoinBarZoomAndMachineBackExactly) {
    open();
    finishSorting();
    // The lambda looks everything up again on each call, so the later snapshot reads the current
    // state.
    auto framing = [&] {
        return Framing{at("stageCamera").localPosition(), at("CoinHandler").localPosition(),
                       at("machine").position(), at("machine").localPosition(),
                       at("stageCamera").get<eng::Camera>().zoom};
    };
    const Framing before = framing();
    std::map<std::string, eng::Vec2> screenBefore;
    std::map<std::string, float> sizeBefore;
    for (const char* name :
         {"CoinHandler/CoinBar", "CoinHandler/CoinBtn", "CoinHandler/UnlockPanel/CloseBtn",
          "PauseBtn", "backBtn", "BackPopup/NoBtn"}) {
        // Screen positions are recorded because the zoom moves these objects in the world to keep
        // them still in the picture. Their world scale is kept too, for the size check.
        screenBefore[name] = engine->mainCamera()->worldToScreen(at(name).position());
        sizeBefore[name] = at(name).lossyScale().x;
    }
    // Two full cycles are run against the same first snapshot, so a small error left by one zoom
    // would add up and show in the second.
    for (int pile = 1; pile <= 2; ++pile) {
        SCOPED_TRACE("pile " + std::to_string(pile));
        loadPile(pile);
        tap("openDoor");
        // A shop and its scenes page opened meanwhile close for the zoom.
        at("CoinHandler/shop2").setActive(true);
        // Both panels are forced open while the zoom is starting, to prove that the zoom closes
        // them. The liquid box becoming tappable marks the end of the zoom.
        at("CoinHandler/UnlockPanel").setActive(true);
        ASSERT_TRUE(until([&] { return tapOn("liquidBox"); }, 5));
        EXPECT_FALSE(at("CoinHandler/shop2").activeSelf());
        EXPECT_FALSE(at("CoinHandler/UnlockPanel").activeSelf());
        EXPECT_FALSE(tapOn("CoinHandler/CoinBtn"));
        EXPECT_FLOAT_EQ(at("stageCamera").get<eng::Camera>().zoom, 140);
        EXPECT_NEAR(at("stageCamera").localPosition().y, before.camera.y + 1.0f, 1e-4);
        // The coin bar, the corner buttons and their pop-ups stay on their pixels and size.
        for (const char* name :
             {"CoinHandler/CoinBar", "CoinHandler/CoinBtn", "CoinHandler/UnlockPanel/CloseBtn",
              "PauseBtn", "backBtn", "BackPopup/NoBtn"}) {
            SCOPED_TRACE(name);
            const eng::Object& o = at(name);
            eng::Vec2 s = engine->mainCamera()->worldToScreen(o.position());
            EXPECT_NEAR(s.x, screenBefore[name].x, 0.01f);
            EXPECT_NEAR(s.y, screenBefore[name].y, 0.01f);
            // Size on screen goes with world scale times zoom, so the products must agree. An
            // object of scale 1.4 at zoom 100 has to shrink to 1.0 at zoom 140, as both give 140.
            EXPECT_NEAR(o.lossyScale().x * 140, sizeBefore[name] * 100, 1e-3);
        }
        EXPECT_EQ(at("machine").parent()->name(), "Canvas");
        // Moving into the Canvas keeps the machine where it is on screen.
        EXPECT_NEAR(at("machine").position().x, before.machineWorld.x, 1e-4);
        EXPECT_NEAR(at("machine").position().y, before.machineWorld.y, 1e-4);
        EXPECT_EQ(at("baskets").localPosition(), at("baskets").get<PositionScr>().targetPosition);
        openBox();
        pour(pile);
        closeBox();
        for (int i = 1; i <= 3; ++i)
            payCoin(i);
        runMachine();
        const Framing after = framing();
        // Camera, coin bar and zoom must come back bit for bit. The machine's local x and y are
        // allowed 1e-5, while its z and scale must again be exact.
        EXPECT_EQ(after.camera, before.camera);
        EXPECT_EQ(after.coinBar, before.coinBar);
        EXPECT_EQ(after.zoom, before.zoom);
        EXPECT_EQ(at("machine").parent()->name(), "bg");
        EXPECT_NEAR(after.machineLocal.x, before.machineLocal.x, 1e-5);
        EXPECT_NEAR(after.machineLocal.y, before.machineLocal.y, 1e-5);
        EXPECT_EQ(after.machineLocal.z, 0);
        EXPECT_EQ(at("machine").localScale(), eng::Vec3(1, 1, 1));
        EXPECT_EQ(at("baskets").localPosition(), at("baskets").get<PositionScr>().initialPosition);
        unload(pile);
        dragTo("RollObj" + std::to_string(pile), "bas" + std::to_string(pile) + "front");
        // The next pile may start only after the count has moved on: putting pile 1 in its basket
        // makes NoOfPiles 2. The 2 s after it let the scene settle before the next round.
        ASSERT_TRUE(until([&] { return gm().NoOfPiles == pile + 1; }, 2));
        seconds(2);
    }
    EXPECT_EQ(exceptions(), 0);
}

TEST_F(WashMachine, DetergentBoxTogglesAndItsHintWobblesOnlyTheRightBottle) {
    open();
    finishSorting();
    loadPile(3);
    zoomIn();
    auto& box = at("liquidBox");
    tap("liquidBox");
    EXPECT_FALSE(tapOn("liquidBox"));
    // One button serves both directions by swapping the message it sends: after opening, the next
    // tap closes. The sprite and the lid have to change along with it.
    EXPECT_EQ(box.get<eng::TapButton>().ActionUp, "CloseLiquidBox");
    EXPECT_EQ(box.get<eng::SpriteRenderer>().sprite, wash().openLiqBox);
    EXPECT_TRUE(at("liquidBox/lid").get<eng::SpriteRenderer>().enabled());
    for (const char* b : {"deg1", "deg2", "deg3"})
        EXPECT_TRUE(at(b).tryGet<Drag>()) << b;
    // The collider under the open box comes on once the tray has arrived, so waiting for it makes
    // the position check below valid.
    ASSERT_TRUE(until([&] { return colliderOn("liqBoxColl"); }, 2));
    EXPECT_EQ(at("tray1").localPosition(), at("tray1").get<PositionScr>().targetPosition);
    // Pile 3 was loaded, so bottle 3 is the right one and the other two must stay still.
    EXPECT_TRUE(at("deg3").get<eng::Animator>().enabled());
    EXPECT_FALSE(at("deg1").get<eng::Animator>().enabled());
    EXPECT_FALSE(at("deg2").get<eng::Animator>().enabled());
    seconds(1.05f);
    EXPECT_FALSE(at("deg3").get<eng::Animator>().enabled());
    // The pose is read a little after the animator stops, and scale 1 with angle 0 shows that the
    // hint leaves the bottle as it found it.
    seconds(0.05f);
    EXPECT_EQ(at("deg3").localScale(), eng::Vec3(1, 1, 1));
    EXPECT_NEAR(at("deg3").localEuler().z, 0, 1e-3);

    pour(3);
    tap("liquidBox");
    EXPECT_EQ(box.get<eng::TapButton>().ActionUp, "OpenLiquidBox");
    EXPECT_EQ(box.get<eng::SpriteRenderer>().sprite, wash().CloseLiqBox);
    EXPECT_EQ(at("liquidBox/liquid").localScale(), eng::Vec3(0, 0, 1));
    EXPECT_FALSE(at("liquidBox/lid").get<eng::SpriteRenderer>().enabled());
    // The coin bubble's routine starting marks the end of the closing sequence. By then the tray
    // is back, the bottles no longer take presses and the coin slot does.
    ASSERT_TRUE(until([&] { return wash().isRoutineRunning("MoveCoinBubble"); }, 2.2f));
    EXPECT_EQ(at("tray1").localPosition(), at("tray1").get<PositionScr>().initialPosition);
    for (const char* b : {"deg1", "deg2", "deg3"})
        EXPECT_FALSE(colliderOn(b)) << b;
    EXPECT_TRUE(colliderOn("coinHolder"));
}

TEST_F(WashMachine, RunCountsWholeSecondsDownAndStopsOnce) {
    open();
    finishSorting();
    loadPile(1);
    zoomIn();
    openBox();
    pour(1);
    closeBox();
    for (int i = 1; i <= 3; ++i)
        payCoin(i);
    tap("macBtn");
    auto& label = at("CountText");
    EXPECT_TRUE(label.activeSelf());
    EXPECT_EQ(label.parent()->name(), "machine");
    EXPECT_FALSE(tapOn("macBtn"));
    EXPECT_FALSE(wash().isRoutineRunning("MacBtnEffect"));
    EXPECT_TRUE(at("CoinsGenerator").activeSelf());
    EXPECT_TRUE(at("BubPar").get<eng::ParticleSystem>().isEmitting());
    EXPECT_TRUE(at("machine").get<eng::Animator>().enabled());
    EXPECT_EQ(label.get<eng::TextMesh>().text, "14"); // one frame off the 15 it showed
    // 1.5 s into the run the pile inside the machine has switched from its unwashed to its washed
    // look.
    seconds(1.5f);
    EXPECT_TRUE(at("RollObj1/inMachine/washed").activeSelf());
    EXPECT_FALSE(at("RollObj1/inMachine/unwashed").activeSelf());
    EXPECT_NE(at("drum").localEuler().z, 0);
    // Four seconds have passed in total, and 14 - 4 = 10.
    seconds(2.5f);
    EXPECT_EQ(label.get<eng::TextMesh>().text, "10");
    EXPECT_EQ(logged("in seconds :10"), 1); // once a second, not once a frame

    // b_start turns true about a second after the label reaches 0. From 10 that is some 11 s, so a
    // limit of 12 leaves a small margin.
    ASSERT_TRUE(until([&] { return label.get<TextEnable>().b_start; }, 12));
    EXPECT_EQ(label.get<eng::TextMesh>().text, "0");
    int countdownLines = 0;
    for (auto& e : logs)
        countdownLines += e.message.starts_with("in seconds :");
    EXPECT_EQ(countdownLines, 15); // 14 down to 0
    EXPECT_EQ(played("alarm"), 1);
    EXPECT_FALSE(at("CoinsGenerator").activeSelf());
    EXPECT_FALSE(at("machine").get<eng::Animator>().enabled());
    // The machine shakes during the run, so the stop must put it back exactly on its parked
    // position and scale; the zoom back starts from there.
    EXPECT_EQ(at("machine").localPosition(), eng::Vec3(0.4275f, -0.015f, -67.5f));
    EXPECT_EQ(at("machine").localScale(), eng::Vec3(0.75f, 0.75f, 0.75f));
    seconds(0.2f);
    EXPECT_NEAR(at("drum").localEuler().z, 0, 1e-3);
    seconds(1);
    EXPECT_FALSE(label.activeSelf());
    // The label is hidden and already reset to its starting text, ready for the next pile.
    EXPECT_EQ(label.get<eng::TextMesh>().text, "15");
    ASSERT_TRUE(until([&] { return tapOn("closedDoor"); }, 5));
    // Checked again after the door has become tappable, so a second stop in the meantime would be
    // caught.
    EXPECT_EQ(played("alarm"), 1);
    // The right soap was used, so the popup for a spoiled wash must not have slid in.
    EXPECT_FALSE(at("messedPopup").get<PositionScr>().targetPosition ==
                 at("messedPopup").localPosition());
}

TEST_F(WashMachine, WrongSoapSpoilsTheWashAndThePileIsWashedAgain) {
    open();
    finishSorting();
    // The first number is the pile and the second the bottle, so pile 1 is washed here with bottle
    // 2 and later with its own.
    washPile(1, 2);
    auto& popup = at("messedPopup");
    // wrongDet going back to false shows that the spoiled wash has been dealt with, so the checks
    // on the popup and the pile can follow.
    ASSERT_TRUE(until([&] { return gm().wrongDet == false; }, 1));
    EXPECT_EQ(popup.localPosition(), popup.get<PositionScr>().targetPosition);
    EXPECT_EQ(played("messedPopup"), 1);
    auto& pile = at("RollObj1");
    EXPECT_EQ(pile.parent()->name(), "bas1");
    // The pile has to be back in its basket, draggable and dirty, with its machine pictures off.
    // If one of these were left over, the second wash could not start like the first.
    EXPECT_EQ(pile.localPosition(), eng::Vec3(0, 0, 0));
    EXPECT_TRUE(pile.tryGet<Drag>());
    EXPECT_TRUE(at("RollObj1/dirty").activeSelf());
    EXPECT_FALSE(at("RollObj1/inMachine").get<eng::SpriteRenderer>().enabled());
    EXPECT_FALSE(at("RollObj1/inMachine/unwashed").activeSelf());
    EXPECT_FALSE(at("RollObj1/inMachine/washed").activeSelf());
    EXPECT_FALSE(wash().doneWashing[1]);
    seconds(1.5f);
    // The door must stay closed to taps while the popup waits for an answer, even 1.5 s later.
    EXPECT_FALSE(tapOn("closedDoor"));

    tap("AgainBtn");
    EXPECT_TRUE(wash().flag1);
    // The popup needs about a second to slide out, and it must be home before the second wash so
    // that the check after that wash means something.
    seconds(1.05f);
    EXPECT_EQ(popup.localPosition(), popup.get<PositionScr>().initialPosition);
    washPile(1, 1);
    EXPECT_NE(popup.localPosition(), popup.get<PositionScr>().targetPosition);
    unload(1);
    dragTo("RollObj1", "bas1front");
    EXPECT_TRUE(wash().doneWashing[1]);
    EXPECT_EQ(exceptions(), 0);
}

TEST_F(WashMachine, ClosingTheDoorOnceAllIsDoneDoesNotZoom) {
    open();
    finishSorting();
    loadPile(1);
    // Setting Done by hand skips washing the other piles. The door still has to change its
    // picture, but the zoom has to stay at 100 instead of going to 140.
    gm().Done = true;
    tap("openDoor");
    seconds(2.5f);
    EXPECT_TRUE(at("closedDoor").get<eng::SpriteRenderer>().enabled());
    EXPECT_FALSE(at("openDoor").get<eng::SpriteRenderer>().enabled());
    EXPECT_FLOAT_EQ(at("stageCamera").get<eng::Camera>().zoom, 100);
    EXPECT_FALSE(tapOn("liquidBox"));
}

TEST_F(WashMachine, StartButtonWobblesUntilTheMachineStarts) {
    open();
    // The flag is set before the routine starts because it decides whether the button wobbles.
    wash().macbtnAnim = true;
    wash().startRoutine("MacBtnEffect");
    // 0.05 s falls inside the first wobble and 0.65 s after it, when angle and scale must be back
    // at rest.
    seconds(0.05f);
    EXPECT_GT(at("macBtn").localScale().x, 1);
    seconds(0.6f);
    EXPECT_NEAR(at("macBtn").localEuler().z, 0, 1e-3);
    EXPECT_EQ(at("macBtn").localScale(), eng::Vec3(1, 1, 1));
    wash().macbtnAnim = false;
    seconds(8);
    EXPECT_EQ(at("macBtn").localScale(), eng::Vec3(1, 1, 1));
    // Clearing the flag stops the wobble but does not end the routine, which still runs 8 s later.
    // In a real start the routine itself is gone too, as the countdown test checks after tapping
    // macBtn.
    EXPECT_TRUE(wash().isRoutineRunning("MacBtnEffect"));
}

} // namespace
} // namespace washtest
