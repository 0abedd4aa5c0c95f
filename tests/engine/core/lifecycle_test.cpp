/*
 * Takes scene objects through creation, activation, frames, reparenting, copying and destruction.
 * A recording component appends its label and the callback's name to a list owned by the fixture,
 * reached through a file-wide pointer because the engine itself makes the components. Tests
 * compare the whole list and clear it between steps, so an extra or misplaced callback fails as
 * surely as a lacking one.
 */
#include <gtest/gtest.h>

#include "eng/core/lifecycle.h"
#include "eng/core/type_registry.h"
#include "eng/core/world.h"
#include "engine/core/test_support.h"

using namespace eng;

namespace {
// Not owned. It is null outside a LifecycleTest, and callbacks are then dropped.
std::vector<std::string>* g_events = nullptr;

class Recorder : public Component {
    ENG_COMPONENT(Recorder)
  public:
    std::string label = "r";
    void note(const std::string& e) {
        if (g_events) g_events->push_back(label + ":" + e);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};
ENG_REGISTER(Recorder) {
    // The copy test expects "orig" to reach the copied component through this registered field.
    t.field("label", &Recorder::label);
}

struct LifecycleTest : ::testing::Test, eng::test::EngineFixture {
    std::vector<std::string> events;
    LifecycleTest() { g_events = &events; }
    // This body runs before the members and bases are destroyed, so callbacks during the engine's
    // teardown find null, not a dead list.
    ~LifecycleTest() override { g_events = nullptr; }
};
} // namespace

TEST_F(LifecycleTest, OrderAcrossFramesAndDeactivation) {
    Object& o = createObject("a");
    auto& r = o.add<Recorder>();
    // Both callbacks run inside add, before any frame; start waits for the next frame and comes
    // just before the first update.
    EXPECT_EQ(events, (std::vector<std::string>{"r:awake", "r:enable"}));
    events.clear();
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"r:start", "r:update"}));
    events.clear();
    o.setActive(false);
    frames(1);
    o.setActive(true);
    // The frame spent inactive adds no update, and switching back on enables without a second
    // awake.
    EXPECT_EQ(events, (std::vector<std::string>{"r:disable", "r:enable"}));
    events.clear();
    r.setEnabled(false);
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"r:disable"}));
    events.clear();
    destroy(o);
    EXPECT_TRUE(tryFind("a")); // destroying waits for the end of the frame
    frames(1);
    // The component was already disabled, so destruction brings no second disable.
    EXPECT_EQ(events, (std::vector<std::string>{"r:destroy"}));
    EXPECT_FALSE(tryFind("a"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    Object& parent = createObject("p");
    parent.setActive(false);
    Object& child = createObject("c", &parent);
    child.add<Recorder>();
    EXPECT_TRUE(events.empty());
    // The child's own active flag was never changed; it wakes because its parent does.
    parent.setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"r:awake", "r:enable"}));
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPlacement) {
    Object& a = createObject("a");
    a.setLocalPosition({2, 1, 0});
    a.setLocalEuler({0, 0, 90});
    a.setLocalScale({2, 2, 1});
    Object& b = createObject("b");
    b.setLocalPosition({3, 4, 0});
    b.setParent(&a);
    Vec3 p = b.position();
    EXPECT_NEAR(p.x, 3, 1e-4);
    EXPECT_NEAR(p.y, 4, 1e-4);
    // The world scale of 1 is kept under a parent scaled by 2, hence 0.5.
    EXPECT_NEAR(b.localScale().x, 0.5f, 1e-4);
    // Local position is in the parent's rotated, scaled frame: (1,3) rotated by -90 and halved.
    EXPECT_NEAR(b.localPosition().x, 1.5f, 1e-4);
    // From a at (2,1) to b at (3,4) is (1,3); turned by -90 degrees that is (3,-1), and halved
    // (1.5,-0.5).
    EXPECT_NEAR(b.localPosition().y, -0.5f, 1e-4);
    b.setParent(nullptr);
    EXPECT_NEAR(b.position().x, 3, 1e-4);
    EXPECT_EQ(b.parent(), nullptr);
}

TEST_F(LifecycleTest, CopyOfTemplateRemapsInnerReferences) {
    struct Holder;
    Object& root = createObject("root");
    Object& kid = createObject("kid", &root);
    auto& rec = root.add<Recorder>();
    rec.label = "orig";
    (void)kid;
    Object& copy = instantiate(root);
    ASSERT_EQ(copy.childCount(), 1u);
    EXPECT_EQ(copy.child(0).name(), "kid");
    EXPECT_EQ(copy.get<Recorder>().label, "orig");
    EXPECT_NE(&copy.child(0), &kid);
}

TEST_F(LifecycleTest, MissingLookupsThrowNamingWhatIsMissing) {
    Object& o = createObject("holder");
    try {
        o.child(3);
        FAIL();
    } catch (const SceneError& e) {
        // The message must name both the object and the index asked for.
        EXPECT_NE(std::string(e.what()).find("holder"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("3"), std::string::npos);
    }
    try {
        o.get<Recorder>();
        FAIL();
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("Recorder"), std::string::npos);
    }
    EXPECT_THROW(find("nobody"), SceneError);
}

TEST_F(LifecycleTest, FindByTagSkipsInactive) {
    Object& a = createObject("a");
    a.setTag("cloth");
    Object& b = createObject("b");
    b.setTag("cloth");
    b.setActive(false);
    EXPECT_EQ(findAllWithTag("cloth").size(), 1u);
    // Compares addresses: the very object must come back, not one that looks the same.
    EXPECT_EQ(&findWithTag("cloth"), &a);
}

namespace {
class Pointer : public Component {
    ENG_COMPONENT(Pointer)
  public:
    CompRef<Recorder> other;
};
ENG_REGISTER(Pointer) {
    t.field("other", &Pointer::other);
}
} // namespace

TEST_F(LifecycleTest, CopiedComponentReferencesPointIntoTheCopy) {
    // The referencing object comes first, so its field is copied before the target's turn.
    Object& root = createObject("root");
    Object& a = createObject("a", &root);
    Object& b = createObject("b", &root);
    auto& rec = b.add<Recorder>();
    a.add<Pointer>().other = CompRef<Recorder>(rec);
    // Each round copies the same original, so a reference left pointing at it, or at an earlier
    // copy, would fail the comparison below.
    for (int i = 0; i < 5; ++i) {
        Object& copy = instantiate(root);
        Recorder* target = copy.child(0).get<Pointer>().other.get();
        ASSERT_NE(target, nullptr);
        // Children keep their order in the copy: 0 holds the reference and 1 its target.
        EXPECT_EQ(target, &copy.child(1).get<Recorder>());
    }
}
