/*
 * Drives a headless engine frame by frame to check trigger callbacks between overlapping
 * colliders, the routing of pointer events and ray casts. A recording component counts the
 * callbacks its object receives, and the fixture builds objects that carry it. Tests change the
 * scene or inject input, run frames so that the engine takes it up, and then read the counters.
 */
#include <gtest/gtest.h>

#include "eng/core/camera.h"
#include "eng/core/colliders.h"
#include "eng/core/physics_system.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/type_registry.h"
#include "eng/core/world.h"
#include "engine/core/test_support.h"

using namespace eng;

namespace {
class Toucher : public Component {
    ENG_COMPONENT(Toucher)
  public:
    int enters3D = 0, enters2D = 0, downs = 0, ups = 0, drags = 0;
    std::string lastOther;
    void onTriggerEnter(Collider& c) override {
        ++enters3D;
        lastOther = c.object().name();
    }
    void onTriggerEnter2D(Collider2D& c) override {
        ++enters2D;
        lastOther = c.object().name();
    }
    void onPointerDown() override { ++downs; }
    void onPointerUp() override { ++ups; }
    void onPointerDrag() override { ++drags; }
};
ENG_REGISTER(Toucher) {}

struct PhysicsIntegration : ::testing::Test, eng::test::EngineFixture {
    PhysicsIntegration() {
        Object& cam = createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.add<Camera>();
    }
    // The sorting order decides which of two overlapping boxes a tap reaches; tests that only need
    // an overlap leave it at 0.
    Object& box2d(const std::string& name, Vec3 pos, bool trigger, int order = 0) {
        Object& o = createObject(name);
        o.setLocalPosition(pos);
        o.add<BoxCollider2D>().isTrigger = trigger;
        o.add<SpriteRenderer>().sortingOrder = order;
        o.add<Toucher>();
        return o;
    }
    // Runs a frame after each event, so the press and the release are handled in separate frames.
    void tapAt(Vec2 screen) {
        engine->inject({InputEvent::Type::PointerDown, screen});
        frames(1);
        engine->inject({InputEvent::Type::PointerUp, screen});
        frames(1);
    }
};
} // namespace

TEST_F(PhysicsIntegration, TriggerFiresOncePerOverlapStartOnBothSides) {
    Object& a = box2d("a", {0, 0, 0}, true);
    Object& b = box2d("b", {3, 0, 0}, false);
    frames(1);
    EXPECT_EQ(a.get<Toucher>().enters2D, 0);
    // At x = 3 the boxes were apart; at 0.5 they overlap, and three frames of overlap must still
    // give one enter on each side, though only `a` is a trigger.
    b.setLocalPosition({0.5f, 0, 0});
    frames(3);
    EXPECT_EQ(a.get<Toucher>().enters2D, 1);
    EXPECT_EQ(b.get<Toucher>().enters2D, 1);
    EXPECT_EQ(a.get<Toucher>().lastOther, "b");
    b.get<BoxCollider2D>().setEnabled(false);
    frames(1);
    b.get<BoxCollider2D>().setEnabled(true); // enabling while overlapping begins a new contact
    frames(1);
    EXPECT_EQ(a.get<Toucher>().enters2D, 2);
}

TEST_F(PhysicsIntegration, KindsDoNotMixAndCreatedOverlappingCounts) {
    Object& a = box2d("a", {0, 0, 0}, true);
    Object& c = createObject("c");
    // A 3D trigger in the same place as the 2D one: neither may hear of the other.
    c.add<BoxCollider>().isTrigger = true;
    c.add<Toucher>();
    frames(2);
    EXPECT_EQ(a.get<Toucher>().enters2D, 0);
    EXPECT_EQ(c.get<Toucher>().enters3D, 0);
    // Created right on top of `c`, with no move into it, and that still counts as the start of an
    // overlap.
    Object& d = createObject("d");
    d.add<SphereCollider>();
    d.add<Toucher>();
    frames(1);
    EXPECT_EQ(c.get<Toucher>().enters3D, 1);
    EXPECT_EQ(d.get<Toucher>().lastOther, "c");
}

TEST_F(PhysicsIntegration, PointerGoesToTopmostAndKeepsItsObjectUntilUp) {
    Object& low = box2d("low", {0, 0, 0}, false, 1);
    Object& high = box2d("high", {0, 0, 0}, false, 5);
    tapAt({640, 360});
    EXPECT_EQ(high.get<Toucher>().downs, 1);
    EXPECT_EQ(high.get<Toucher>().ups, 1);
    EXPECT_EQ(low.get<Toucher>().downs, 0);
    // Down on `low` alone, release far away: the up still goes to it.
    high.setActive(false);
    engine->inject({InputEvent::Type::PointerDown, {640, 360}});
    // No move event is sent, yet a held pointer must produce drags: at least 2 over these three
    // frames and the release frame.
    frames(3);
    engine->inject({InputEvent::Type::PointerUp, {10, 10}});
    frames(1);
    EXPECT_EQ(low.get<Toucher>().downs, 1);
    EXPECT_EQ(low.get<Toucher>().ups, 1);
    EXPECT_GE(low.get<Toucher>().drags, 2);
}

TEST_F(PhysicsIntegration, CameraRayFindsNearestWithinLength) {
    Object& far = createObject("far");
    far.setLocalPosition({0, 0, 5});
    far.add<BoxCollider>();
    Object& near = createObject("near");
    near.setLocalPosition({0, 0, 1});
    near.add<BoxCollider>();
    frames(1);
    // From z = -10 the centres lie 11 and 15 away along the ray, so the object at z = 1 is met
    // first although it was created second.
    EXPECT_EQ(&engine->physics().raycast({0, 0, -10}, {0, 0, 1}, 100)->object(), &near);
    // A length of 5 ends the ray at z = -5, short of both boxes, and a miss is a null pointer.
    EXPECT_EQ(engine->physics().raycast({0, 0, -10}, {0, 0, 1}, 5), nullptr);
}
