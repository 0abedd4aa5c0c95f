#pragma once
// The real wash scene in the test world, with short-cuts to the scene's phases (sorting done,
// pile loaded, box open, ...).
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "scenes/wash/washScr.h"
#include "support/test_world.h"

namespace washtest {

struct WashFixture : lvtest::WorldTest {
    WashFixture() : WorldTest(setup()) {}
    static lvtest::WorldSetup setup() {
        lvtest::WorldSetup s = lvtest::WorldSetup::shippedScenes();
        s.seed = 5;
        return s;
    }

    /// Loads scene 3 with that many stored coins and runs its first frame.
    void open(int coins = 60) {
        engine->settings().setInt("TotalCoin", coins);
        engine->scenes().loadSceneNow(3);
        frames(1);
    }
    /// A small scene of its own from JSON objects (with a camera), made the active one.
    void show(const std::string& objectsJson) {
        WorldTest::show(lvtest::sceneJson("Small", objectsJson), -1);
        frames(1);
    }
    washScr& wash() { return at("wash").get<washScr>(); }
    GameManager& gm() { return GameManager::Instance(); }

    // Phases of the scene.
    /// The characters have walked in; the clothes can be picked up.
    void walkIn() {
        ASSERT_TRUE(until([&] { return colliderOn("cloth_purple_hoodie"); }, 5.5f));
    }
    /// Seventeen clothes count as sorted; the hoodie on top is the eighteenth, then the mother
    /// leaves and the closed door becomes tappable.
    void finishSorting() {
        walkIn();
        gm().ctr = 17;
        dragTo("cloth_purple_hoodie", "coll2");
        ASSERT_TRUE(until([&] { return tapOn("closedDoor"); }, 11));
    }
    /// The door opened for loading and pile `n` dropped into the machine.
    void loadPile(int n) {
        if (tapOn("closedDoor")) {
            tap("closedDoor");
            ASSERT_TRUE(until([&] { return colliderOn("RollObj1"); }, 1));
        }
        dragTo("RollObj" + std::to_string(n), "macColl");
        ASSERT_TRUE(until([&] { return tapOn("openDoor"); }, 2));
    }
    /// The door shut and the camera zoomed in: the detergent box is tappable.
    void zoomIn() {
        tap("openDoor");
        ASSERT_TRUE(until([&] { return tapOn("liquidBox"); }, 5));
    }
    /// The detergent box opened and its bottles ready on the tray.
    void openBox() {
        tap("liquidBox");
        ASSERT_TRUE(until([&] { return colliderOn("liqBoxColl"); }, 2.5f));
        seconds(1.1f); // the right bottle's hint wobble ends
    }
    /// Bottle `n` poured; the box can be closed again.
    void pour(int n) {
        dragTo("deg" + std::to_string(n), "liqBoxColl");
        ASSERT_TRUE(until([&] { return tapOn("liquidBox"); }, 8));
    }
    /// The box closed; the coin bubble is in and its coins are enabled.
    void closeBox() {
        tap("liquidBox");
        ASSERT_TRUE(until([&] { return colliderOn("coin3"); }, 3.5f));
    }
    void payCoin(int i) {
        dragTo("coin" + std::to_string(i), "coinHolder");
        seconds(0.5f);
    }
    /// The machine ran, stopped and zoomed out again (the coin button is back on).
    void runMachine() {
        tap("macBtn");
        ASSERT_TRUE(until([&] { return at("machine").parent()->name() == "bg"; }, 20));
        ASSERT_TRUE(until([&] { return tapOn("CoinHandler/CoinBtn"); }, 3));
    }
    /// A whole wash of pile `n` with bottle `bottle`, up to the zoom out.
    void washPile(int n, int bottle) {
        loadPile(n);
        zoomIn();
        openBox();
        pour(bottle);
        closeBox();
        for (int i = 1; i <= 3; ++i)
            payCoin(i);
        ASSERT_TRUE(tapOn("macBtn"));
        runMachine();
    }
    /// After a clean wash: the door opened again and the washed pile ready to carry out.
    void unload(int n) {
        ASSERT_TRUE(until([&] { return tapOn("closedDoor"); }, 1.5f));
        tap("closedDoor");
        ASSERT_TRUE(until([&] { return colliderOn("RollObj" + std::to_string(n)); }, 1));
    }
};

} // namespace washtest
