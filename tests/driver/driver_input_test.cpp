// Scripted input through the real input path: taps, drags, pointer steps, swipes, the back
// key, clicks and messages, with the probe component counting what arrives.
#include <gtest/gtest.h>

#include <stdexcept>

#include "driver/DriverProbe.h"
#include "driver/driver_support.h"
#include "eng/core/camera.h"
#include "eng/core/log.h"
#include "eng/core/run_state.h"
#include "eng/services/engine.h"
#include "eng/services/services.h"

using drivertest::run;

// One total for all probes. It outlives the components and the engine run, which is why the
// registration below adds a reset for it.
int DriverProbe::total = 0;

// The roll is drawn from the engine's random source as the scene starts, so a script's seed line
// decides it and equal seeds give equal rolls.
void DriverProbe::awake() {
    roll = eng::Engine::current().random().range(1, 1000000);
    // A script's swipe line names no object, so the probe hears of swipes through this listener
    // and sorts them by direction, not through a pointer handler.
    eng::Engine::current().input().addSwipeListener(handle(), [this](const eng::Swipe& s) {
        switch (s.direction) {
        case eng::Swipe::Direction::Left:
            ++swipesLeft;
            break;
        case eng::Swipe::Direction::Right:
            ++swipesRight;
            break;
        case eng::Swipe::Direction::Up:
            ++swipesUp;
            break;
        case eng::Swipe::Direction::Down:
            ++swipesDown;
            break;
        }
    });
}

// The tests use ticks as their clock: it grows by one for each update, and the start line itself
// already brings it to 1.
void DriverProbe::update() {
    ++ticks;
    // The back key is polled, so one press counts once only if it reads as pressed during a single
    // update. The scripts check this with backs == 1 after one key back.
    if (eng::Engine::current().input().backPressed()) ++backs;
}

// A drag is counted before follow is looked at, so a probe that stays in place still counts its
// drags.
void DriverProbe::onPointerDrag() {
    ++drags;
    if (!follow) return;
    auto& e = eng::Engine::current();
    eng::Vec3 w = e.mainCamera()->screenToWorld(e.input().pointerPosition());
    // Only x and y come from the pointer. The probe keeps its own z, since the z of the converted
    // point belongs to the camera's conversion and not to the probe's depth.
    object().setPosition({w.x, w.y, object().position().z});
}

// count belongs to one probe and total to them all: Add 3 on one and Add 4 on another leave the
// first count at 3 and the total at 7.
void DriverProbe::Add(int n) {
    count += n;
    total += n;
}
void DriverProbe::Say(std::string s) {
    eng::log::info("probe says " + s);
}
void DriverProbe::OpenLink() {
    eng::Engine::current().services().openUrl("https://example.org/probe");
}
void DriverProbe::Toast() {
    eng::Engine::current().services().toast("Probe toast");
}
// The throw shows that an exception in a sent message is logged and the script goes on: the test
// sends Boom, finds "[exception] probe exploded" in the log and then clicks a button.
void DriverProbe::Boom() {
    throw std::runtime_error("probe exploded");
}

// Scripts reach fields and methods through these names, so a new member has to be added here
// before a script can read, set or send it.
ENG_REGISTER(DriverProbe) {
    t.field("count", &DriverProbe::count)
        .field("roll", &DriverProbe::roll)
        .field("ticks", &DriverProbe::ticks)
        .field("downs", &DriverProbe::downs)
        .field("drags", &DriverProbe::drags)
        .field("ups", &DriverProbe::ups)
        .field("backs", &DriverProbe::backs)
        .field("swipesLeft", &DriverProbe::swipesLeft)
        .field("swipesRight", &DriverProbe::swipesRight)
        .field("swipesUp", &DriverProbe::swipesUp)
        .field("swipesDown", &DriverProbe::swipesDown)
        .field("speed", &DriverProbe::speed)
        .field("label", &DriverProbe::label)
        .field("follow", &DriverProbe::follow)
        .field("target", &DriverProbe::target)
        .method("Add", &DriverProbe::Add)
        .method("Say", &DriverProbe::Say)
        .method("OpenLink", &DriverProbe::OpenLink)
        .method("Toast", &DriverProbe::Toast)
        .method("Boom", &DriverProbe::Boom)
        .staticField("total", &DriverProbe::total);
    // Without this reset a later start in the same process would begin with the total of the run
    // before.
    eng::addRunReset([] { DriverProbe::total = 0; });
}

TEST(DriverInput, TapPressesTheColliderCentreThroughHitTesting) {
    auto r = run(R"(start
tap Box
expect played("Speaker") == 1
# the coin sits on a rotated, scaled parent with an offset collider
tap Shelf/#0
expect played("Speaker") == 2
set Box.BoxCollider2D.enabled = false
expect Box.collider == false
tap Box
)");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_TRUE(r.has("t.lvs:9: tap Box: 'Box' has no enabled collider or UIButton to tap"))
        << r.out;
    EXPECT_EQ(r.last(), "3 passed, 1 failed");
}

TEST(DriverInput, TapFailsClearlyWhenItCannotReachTheObject) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"start\ntap Under", "'Under' is covered by 'Lid' at (940.0, 360.0)"},
        {"start\ntap Plain", "'Plain' has no enabled collider or UIButton to tap"},
        {"start\ntap Far", "'Far' is off screen at (1540.0, 360.0)"},
        {"start\ntap Panel/Bar", "'Panel/Bar' is inactive"},
        {"start\ndown Box\ntap Box", "the pointer is already down"},
        {"start\nup", "up: the pointer is not down"},
    };
    // All these lines are well formed and fail when they run, so the code is 1. The earlier "down
    // Box" succeeds without adding to the passes.
    for (auto& c : cases) {
        auto r = run(c.script);
        EXPECT_EQ(r.code, 1) << c.script;
        EXPECT_TRUE(r.has(c.message)) << r.out;
        EXPECT_EQ(r.last(), "0 passed, 1 failed");
    }
}

TEST(DriverInput, DragAndPointerStepsReachThePressedObject) {
    // The fixed step is 60 a second, so a drag of 0.25 s takes 15 frames and gives at least 15
    // drag events. The second press aims at the probe where the drag left it, and the move must
    // carry it to x = -4 before the pointer goes up, which then makes ups 2.
    auto r = run(R"(start 1
drag Probe to Goal in 0.25
expect Probe.DriverProbe.downs == 1
expect Probe.DriverProbe.drags >= 15
expect Probe.DriverProbe.ups == 1
expect Probe.pos.x == Goal.pos.x
expect Probe.pos.y == Goal.pos.y
down Probe
move Start
expect Probe.pos.x == -4
up
expect Probe.DriverProbe.ups == 2
)");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.last(), "7 passed, 0 failed");
}

TEST(DriverInput, SwipesBackKeyClicksAndMessages) {
    auto r = run(R"(start 1
swipe left
swipe left
swipe up
expect Probe.DriverProbe.swipesLeft == 2
expect Probe.DriverProbe.swipesUp == 1
expect Probe.DriverProbe.swipesRight + 0 == 0
)");
    // An operator inside a value is not arithmetic: the script is malformed.
    EXPECT_EQ(r.code, 2) << r.out;

    // @DriverProbe@1 is the second probe, as the index counts from 0, so its Add 4 shows in the
    // static total but not in the count of Probe. The click on Button adds 2 more to that count,
    // from 3 to 5.
    r = run(R"(start 1
swipe left
swipe left
swipe up
swipe down
expect Probe.DriverProbe.swipesLeft == 2
expect Probe.DriverProbe.swipesUp == 1
expect Probe.DriverProbe.swipesDown == 1
expect Probe.DriverProbe.swipesRight == 0
key back
expect Probe.DriverProbe.backs == 1
send Probe Add 3
send @DriverProbe@1 Add 4
expect Probe.DriverProbe.count == 3
expect static.DriverProbe.total == 7
send Probe Say "hi there"
expect log("probe says hi there") == 1
expect log("[log] probe says")
send Probe OpenLink
send Probe Toast
expect urls("example.org/probe") == 1
expect toasts("Probe") == 1
send Probe Boom
expect log("[exception] probe exploded") == 1
click Button
expect Probe.DriverProbe.count == 5
)");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.last(), "13 passed, 0 failed");
}

TEST(DriverInput, ClickAndSendRefuseWhatAPlayerCouldNotDo) {
    // Panel starts inactive, so the first two scripts switch it on; otherwise they would be
    // refused as inactive before the state of the button mattered.
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"start\nset Panel.activeSelf = true\nset Panel/Bar.UIButton.interactable = false\n"
         "click Panel/Bar",
         "the UIButton of 'Panel/Bar' is not interactable"},
        {"start\nset Panel.activeSelf = true\nset Panel/Bar.UIButton.enabled = false\nclick "
         "Panel/Bar",
         "the UIButton of 'Panel/Bar' is disabled"},
        {"start\nclick Panel/Bar", "'Panel/Bar' is inactive"},
        {"start\nset Box.TapButton.enabled = false\nclick Box",
         "the TapButton of 'Box' is disabled"},
        {"start\nclick Plain", "'Plain' has neither a UIButton nor a TapButton"},
        {"start\nsend Box Play", "no component of 'Box' takes 'Play'"},
    };
    for (auto& c : cases) {
        auto r = run(c.script);
        EXPECT_EQ(r.code, 1) << c.script;
        EXPECT_TRUE(r.has(c.message)) << r.out;
    }
    // With nothing in the way, the two clicks and the tap each play Speaker once, which makes 3.
    auto ok = run("start\nset Panel.activeSelf = true\nclick Panel/Bar\nclick Box\n"
                  "tap Panel/Bar\nexpect played(\"Speaker\") == 3");
    EXPECT_EQ(ok.code, 0) << ok.out;
}

TEST(DriverInput, WaitFramesAndUntilRunTheFixedStep) {
    // The start gives tick 1 and 10 frames make 11. Half a second is 30 steps, so 41. The first
    // until stops on the very frame its condition holds, at 100, well inside the 90 steps of 1.5
    // s. The last gets 6 steps in 0.1 s and gives up at 106. An until that succeeds does not count
    // as passed, but one that times out counts as failed, hence 4 and 1.
    auto r = run(R"(start 1
expect Probe.DriverProbe.ticks == 1
frames 10
expect Probe.DriverProbe.ticks == 11
wait 0.5
expect Probe.DriverProbe.ticks == 41
until Probe.DriverProbe.ticks >= 100 within 1.5
expect Probe.DriverProbe.ticks == 100
until Probe.DriverProbe.ticks >= 1000 within 0.1
)");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_TRUE(r.has("t.lvs:9: until Probe.DriverProbe.ticks >= 1000 within 0.1: still not true "
                      "after 0.1 s (Probe.DriverProbe.ticks = 106)"))
        << r.out;
    EXPECT_EQ(r.last(), "4 passed, 1 failed");
}
