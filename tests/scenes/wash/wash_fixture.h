#pragma once
// The real wash scene in a fresh headless engine per test, with pointer gestures through the
// input path and short-cuts to the scene's phases (sorting done, pile loaded, box open, ...).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/assets.h"
#include "platform/audio_source.h"
#include "platform/backends.h"
#include "platform/camera.h"
#include "platform/colliders.h"
#include "platform/engine.h"
#include "platform/input_event.h"
#include "platform/log.h"
#include "platform/run_state.h"
#include "platform/scene_loader.h"
#include "platform/settings_store.h"
#include "platform/tap_button.h"
#include "platform/world.h"
#include "scenes/wash/washScr.h"

namespace washtest {

struct WashFixture : ::testing::Test {
    std::unique_ptr<eng::Engine> engine;
    std::vector<eng::LogEntry> logs;
    int listener = 0;

    WashFixture() {
        eng::log::setStderrLevel(eng::LogType::Assert);
        listener = eng::log::addListener([this](const eng::LogEntry& e) { logs.push_back(e); });
        eng::setAssetRoot(LV_ASSET_DIR);
        eng::resetRunState();
        eng::EngineOptions o;
        o.seed = 5;
        engine = std::make_unique<eng::Engine>(eng::makeNullBackend(), o);
        engine->scenes().loadBuildList();
    }
    ~WashFixture() override {
        engine.reset();
        eng::resetRunState();
        eng::log::removeListener(listener);
    }

    /// Loads scene 3 with that many stored coins and runs its first frame.
    void open(int coins = 60) {
        engine->settings().setInt("TotalCoin", coins);
        engine->scenes().loadSceneNow(3);
        frames(1);
    }

    /// A small scene of its own from JSON objects (with a camera), made the active one.
    void show(const std::string& objectsJson) {
        std::string json = R"({"name": "Small", "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "pos": [0, 0, -10],
             "components": [{"type": "Camera", "zoom": 100}]}, )" +
                           objectsJson + "]}";
        auto& sm = engine->scenes();
        sm.activate(eng::buildSceneFromJson(
            json, "small.json",
            [&sm](const std::string& n) -> eng::Object& { return sm.templateNamed(n); }));
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame();
    }
    /// Whole frames covering `s` seconds of game time.
    void seconds(float s) { frames(static_cast<int>(std::ceil(s * 60.0f - 1e-3f))); }
    /// Runs frames until `done` holds; false when `limit` seconds pass first.
    bool until(const std::function<bool()>& done, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60) + 1; ++i) {
            if (done()) return true;
            engine->frame();
        }
        return done();
    }

    /// An object by name (active or not), then an optional "a/b" path below it.
    eng::Object& at(const std::string& path) {
        size_t slash = path.find('/');
        eng::Object* first = eng::tryFindIncludingInactive(path.substr(0, slash));
        if (!first) throw eng::SceneError("no object '" + path + "'");
        return slash == std::string::npos ? *first : first->find(path.substr(slash + 1));
    }
    washScr& wash() { return at("wash").get<washScr>(); }
    GameManager& gm() { return GameManager::Instance(); }
    int coins() { return engine->settings().getInt("TotalCoin"); }
    int played(const std::string& soundObject) {
        return at(soundObject).get<eng::AudioSource>().playCount();
    }
    bool colliderOn(const std::string& path) {
        auto& o = at(path);
        return o.activeInHierarchy() && o.get<eng::BoxCollider>().enabled();
    }
    bool tapOn(const std::string& path) { return at(path).get<eng::TapButton>().enabled(); }
    int logged(const std::string& text) const {
        int n = 0;
        for (auto& e : logs)
            if (e.message == text) ++n;
        return n;
    }
    int exceptions() const {
        int n = 0;
        for (auto& e : logs)
            if (e.type == eng::LogType::Exception) ++n;
        return n;
    }

    // Pointer gestures, one frame per step, aimed with the camera of the moment.
    eng::Vec2 screen(eng::Vec3 world) { return engine->mainCamera()->worldToScreen(world); }
    void down(eng::Vec3 world) {
        engine->inject({eng::InputEvent::Type::PointerDown, screen(world)});
        frames(1);
    }
    void move(eng::Vec3 world) {
        engine->inject({eng::InputEvent::Type::PointerMove, screen(world)});
        frames(1);
    }
    void up(eng::Vec3 world) {
        engine->inject({eng::InputEvent::Type::PointerUp, screen(world)});
        frames(1);
    }
    void tap(const std::string& path) {
        eng::Vec3 p = at(path).position();
        down(p);
        up(p);
    }
    /// Presses the object, moves to `to` in `steps` frames, holds a frame and lets go there.
    void drag(const std::string& path, eng::Vec3 to, int steps = 24) {
        eng::Vec3 from = at(path).position();
        down(from);
        for (int i = 1; i <= steps; ++i)
            move(from + (to - from) * (static_cast<float>(i) / steps));
        frames(1);
        up(to);
    }
    /// Presses the object and moves through `points` (12 frames a leg), letting go at the last.
    void dragThrough(const std::string& path, const std::vector<eng::Vec3>& points) {
        eng::Vec3 from = at(path).position();
        down(from);
        for (eng::Vec3 to : points) {
            for (int i = 1; i <= 12; ++i)
                move(from + (to - from) * (i / 12.0f));
            from = to;
        }
        frames(1);
        up(from);
    }
    void dragTo(const std::string& path, const std::string& target, int steps = 24) {
        drag(path, at(target).position(), steps);
    }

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
