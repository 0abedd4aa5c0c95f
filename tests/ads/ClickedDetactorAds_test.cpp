/*
 * Drives ClickedDetactorAds with injected pointer events in a running engine and judges it by how
 * many messages reach a probe component. The fixture builds a scene from JSON text holding a
 * camera, the probe objects Target and Other, and the buttons a test adds. A test presses,
 * releases or taps at world positions, each step taking one frame, and then reads the probe's
 * count. The scene has to be built first, since the lookups go to the active scene.
 */
#include <gtest/gtest.h>

#include "ads/ClickedDetactorAds.h"
#include "eng/backend/backends.h"
#include "eng/core/camera.h"
#include "eng/core/colliders.h"
#include "eng/core/log.h"
#include "eng/core/scene.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/type_registry.h"
#include "eng/core/ui_image.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"
#include "engine/core/scene_loader.h"
#include "support/test_world.h"

// Counts the messages a detector sends; optionally deactivates an object when it gets one.
class DetectorProbe : public eng::Component {
    ENG_COMPONENT(DetectorProbe)
  public:
    int pings = 0;
    eng::ObjRef hideOnPing;
    // With hideOnPing unset the ping is just counted. When it is set, the object is hidden while
    // the message is still being delivered, which is how a test changes the scene in the middle of
    // a frame.
    void Ping() {
        ++pings;
        if (eng::Object* o = hideOnPing.get()) o->setActive(false);
    }
};
// The registered names are the strings the scene text uses, so "Ping" here must match the message
// name that button() writes.
ENG_REGISTER(DetectorProbe) {
    t.field("hideOnPing", &DetectorProbe::hideOnPing).method("Ping", &DetectorProbe::Ping);
}

namespace {

struct DetectorTest : lvtest::WorldTest {
    DetectorTest() : WorldTest(lvtest::WorldSetup::inMemory()) {}
    /// A scene with the camera and the given objects, awake.
    void scene(const std::string& objects) {
        // The comma is added only when there are more objects, because JSON allows none before the
        // closing bracket.
        std::string text = R"({"name":"T","objects":[
          {"name":"Main Camera","tag":"MainCamera","pos":[0,0,-10],"components":[{"type":"Camera"}]},
          {"name":"Target","components":[{"type":"DetectorProbe"}]},
          {"name":"Other","components":[{"type":"DetectorProbe"}]})" +
                           (objects.empty() ? "" : "," + objects) + "]}";
        // These scenes use no templates, so asking for one throws instead of building something
        // the test did not describe.
        engine->scenes().activate(
            eng::buildSceneFromJson(text, "t.json", [](const std::string& n) -> eng::Object& {
                throw eng::SceneError("no template " + n);
            }));
        frames(1);
    }
    // The result is dereferenced at once, so the name must belong to a root object of the active
    // scene; a child is reached through its root, as with Panel.
    eng::Object& obj(const std::string& name) {
        return *engine->scenes().activeScene()->tryRoot(name);
    }
    int pings(const std::string& name = "Target") { return obj(name).get<DetectorProbe>().pings; }
    using WorldTest::screen;
    // World to screen at 100 pixels per unit, with the world origin at (640, 360): (0.2, 0.1)
    // becomes (660, 370). The using line above keeps the base class's own overloads visible, which
    // this declaration would otherwise hide.
    static eng::Vec2 screen(float x, float y) { return {640 + 100 * x, 360 + 100 * y}; }
    void press(eng::Vec2 p) {
        engine->inject({eng::InputEvent::Type::PointerDown, p});
        engine->frame();
    }
    void release(eng::Vec2 p) {
        engine->inject({eng::InputEvent::Type::PointerUp, p});
        engine->frame();
    }
    void tapAt(float x, float y) {
        press(screen(x, y));
        release(screen(x, y));
    }
    // Builds the JSON of one clickable object. The extra text lands inside the component list
    // after the detector, so it must bring its own leading comma, and an empty target is written
    // as null instead of a name.
    static std::string button(const std::string& name, float x, int order,
                              const std::string& extra = "", const std::string& target = "Target") {
        return R"({"name":")" + name + R"(","pos":[)" + std::to_string(x) +
               R"(,0],"components":[{"type":"SpriteRenderer","sortingOrder":)" +
               std::to_string(order) +
               R"(},{"type":"BoxCollider2D"},{"type":"ClickedDetactorAds","TragetObject":)" +
               (target.empty() ? "null" : "\"" + target + "\"") +
               R"(,"SendMessageToTraget":"Ping"})" + extra + "]}";
    }
};

} // namespace

TEST_F(DetectorTest, ATouchBeginningOnTheButtonSendsTheMessageOnce) {
    scene(button("Btn", 0, 1));
    press(screen(0.2f, 0.1f));
    EXPECT_EQ(pings(), 1);
    for (int i = 0; i < 10; ++i)
        engine->frame(); // holding the finger sends nothing more
    release(screen(0.2f, 0.1f));
    EXPECT_EQ(pings(), 1);
    tapAt(0, 0);
    EXPECT_EQ(pings(), 2);
}

TEST_F(DetectorTest, TouchesThatDoNotBeginOnItsTopmostColliderAreIgnored) {
    // Cover has no detector, yet its sorting order 5 beats the button's 1, so it takes the touch
    // wherever the two overlap.
    scene(
        button("Btn", 0, 1) + "," +
        R"({"name":"Cover","pos":[0.4,0],"components":[{"type":"SpriteRenderer","sortingOrder":5},{"type":"BoxCollider2D"}]})");
    tapAt(-1.5f, 0); // beside it
    // Begins outside and slides on.
    press(screen(-1.5f, 0));
    engine->inject({eng::InputEvent::Type::PointerMove, screen(-0.3f, 0)});
    engine->frame();
    release(screen(-0.3f, 0));
    tapAt(0.3f, 0); // where a collider drawn above covers it
    EXPECT_EQ(pings(), 0);
    // Shows that the zero above came from where the touches began and not from a button that never
    // works.
    tapAt(-0.3f, 0); // the uncovered part
    EXPECT_EQ(pings(), 1);
}

TEST_F(DetectorTest, AnInterfaceButtonAboveTakesTheTouch) {
    scene(button("Btn", 0, 1) + "," +
          R"({"name":"Ui","components":[{"type":"UIImage","size":[2,2]},{"type":"UIButton"}]})");
    tapAt(0, 0);
    EXPECT_EQ(pings(), 0);
}

TEST_F(DetectorTest, DisabledUnsetOrColliderlessStatesSendNothing) {
    scene(button("Btn", 0, 1) + "," + button("NoTarget", 2, 1, "", ""));
    obj("Btn").get<ClickedDetactorAds>().setEnabled(false);
    tapAt(0, 0);
    // The detector is switched back on before the collider goes off, so each tap tests a single
    // missing piece. The tap at x = 2 then hits the button whose target is null.
    obj("Btn").get<ClickedDetactorAds>().setEnabled(true);
    obj("Btn").get<eng::BoxCollider2D>().setEnabled(false);
    tapAt(0, 0);
    tapAt(2, 0);
    EXPECT_EQ(pings(), 0);
    obj("Btn").get<eng::BoxCollider2D>().setEnabled(true);
    tapAt(0, 0);
    EXPECT_EQ(pings(), 1);
}

TEST_F(DetectorTest, AddsABoxColliderWhenItsObjectHasNone) {
    scene(
        R"({"name":"Bare","components":[{"type":"SpriteRenderer"},{"type":"ClickedDetactorAds","TragetObject":"Target","SendMessageToTraget":"Ping"}]})");
    ASSERT_NE(obj("Bare").tryGet<eng::BoxCollider2D>(), nullptr);
    EXPECT_EQ(obj("Bare").getAll<eng::BoxCollider2D>().size(), 1u);
    // Switching the object off and on again must not add a second collider.
    obj("Bare").setActive(false);
    obj("Bare").setActive(true);
    EXPECT_EQ(obj("Bare").getAll<eng::BoxCollider2D>().size(), 1u);
    tapAt(0, 0);
    EXPECT_EQ(pings(), 1);
}

TEST_F(DetectorTest, AMessageIsDeliveredToEveryComponentThatHasTheMethod) {
    scene(button("Btn", 0, 1, "", "Other"));
    // Other already has a probe from the scene text, so this makes two on one object.
    obj("Other").add<DetectorProbe>();
    tapAt(0, 0);
    auto probes = obj("Other").getAll<DetectorProbe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->pings, 1);
    EXPECT_EQ(probes[1]->pings, 1);
}

TEST_F(DetectorTest, AButtonThatClosesItsPanelDoesNotPassTheTouchToWhatWasUnderIt) {
    // The panel's button comes first in the update order and hides itself when tapped, so the
    // menu button under it is uncovered before its own detector runs in that frame.
    scene(R"({"name":"Panel","children":[)" + button("Close", 0, 10, "", "Other") + "]}," +
          button("Under", 0, 1));
    // Set after the scene is built, because the reference needs the finished Panel. The first tap
    // goes to Close (order 10), which pings Other and hides Panel, while Under stays silent; the
    // second tap finds Panel gone and pings Target.
    obj("Other").get<DetectorProbe>().hideOnPing = eng::ObjRef(obj("Panel"));
    tapAt(0, 0);
    EXPECT_EQ(pings("Other"), 1);
    EXPECT_FALSE(obj("Panel").activeSelf());
    EXPECT_EQ(pings(), 0);
    tapAt(0, 0);
    EXPECT_EQ(pings(), 1);
}
