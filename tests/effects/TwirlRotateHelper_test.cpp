#include "effects/TwirlRotateHelper.h"
#include <cmath>

#include "effects/TwirlRotateHelperSplash.h"
#include "support/test_world.h"

namespace {

struct RotateHelperTest : lvtest::WorldTest {
    eng::Object& spinner(const std::string& type, const std::string& fields) {
        show(lvtest::sceneJson("s", R"({"name": "spinner", "components": [{"type": ")" + type +
                                        R"(", "EaseType": "linear")" + fields + "}]}"));
        return eng::find("spinner");
    }
    float z() { return eng::find("spinner").localEuler().z; }
};

TEST_F(RotateHelperTest, EachKindTurnsItsOwnObject) {
    struct Case {
        const char* type;
        const char* fields;
        float atHalf, atEnd; // z after 1 s and after 2 s
    } cases[] = {
        // To and from: 1 s after a 0.5 s delay.
        {"TwirlRotateHelper",
         R"(, "toTransform": 0, "EndingRotation": [0, 0, 90], "time": 1, "delay": 0.5)", 45, 90},
        {"TwirlRotateHelper",
         R"(, "toTransform": 1, "EndingRotation": [0, 0, 90], "time": 1, "delay": 0.5)", 45, 0},
        {"TwirlRotateHelperSplash",
         R"(, "toTransform": 0, "EndingRotation": [0, 0, 90], "time": 1, "delay": 0.5)", 45, 90},
        {"TwirlRotateHelperSplash",
         R"(, "toTransform": 1, "EndingRotation": [0, 0, 90], "time": 1, "delay": 0.5)", 45, 0},
        // By: half a turn at 90 degrees a second; time and delay are not used.
        {"TwirlRotateHelper",
         R"(, "toTransform": 2, "EndingRotation": [0, 0, 0.5], "speed": 90, "time": 9, "delay": 5)",
         90, 180},
    };
    // After 1 s, a 0.5 s delay leaves half of the 1 s tween done, which is 45 of 90 degrees in
    // either direction. Rotating by 0.5 turns is 180 degrees; at 90 degrees a second that takes 2
    // s and stands at 90 after the first.
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + c.fields);
        spinner(c.type, c.fields);
        frames(1);
        seconds(1);
        EXPECT_NEAR(std::abs(z()), c.atHalf, 2) << "within a frame";
        seconds(1.1f);
        // The absolute value is compared because 180 and -180 degrees are the same rotation.
        EXPECT_NEAR(std::abs(z()), c.atEnd, 1e-3);
    }
}

TEST_F(RotateHelperTest, LoopTypesComeFromTheScene) {
    spinner("TwirlRotateHelper", R"(, "EndingRotation": [0, 0, 60], "time": 1, "loopType": 2)");
    seconds(1.5f);
    // The first leg reaches 60 at 1 s, and half a second back gives 30. A tween that played only
    // once would still show 60.
    EXPECT_NEAR(z(), 30, 1.5) << "ping-pong leg on its way back";
}

TEST_F(RotateHelperTest, ShakeWobblesAndComesBackToRest) {
    auto& o = spinner("TwirlRotateHelper", R"(, "toTransform": 3, "time": 1)");
    // Must be set before the first frame starts the shake, so that 10 is the rest angle it has to
    // return to.
    o.setLocalEuler({0, 0, 10});
    frames(1); // start plays the tween
    bool moved = false;
    // Samples 30 frames, since a wobble can pass through its rest angle on a single one.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        moved |= std::abs(z() - 10) > 1e-3f;
    }
    EXPECT_TRUE(moved);
    seconds(1);
    EXPECT_NEAR(z(), 10, 1e-3);
}

TEST_F(RotateHelperTest, StartAgainReplaysTheTween) {
    auto& o = spinner("TwirlRotateHelper", R"(, "EndingRotation": [0, 0, 90], "time": 1)");
    seconds(1.2f);
    EXPECT_NEAR(z(), 90, 1e-3);
    // Put back to 0 first, so that 45 after half a second can only come from a new run and not
    // from the finished one.
    o.setLocalEuler({});
    o.sendMessage("StartAgain");
    seconds(0.5f);
    EXPECT_NEAR(z(), 45, 1.5);
}

TEST_F(RotateHelperTest, RotateByWithoutASpeedIsAClearError) {
    spinner("TwirlRotateHelper", R"(, "toTransform": 2, "EndingRotation": [0, 0, 1])");
    frames(2);
    // One message after two frames shows that the failed start is not tried again on each frame.
    EXPECT_EQ(logsContaining("speed", eng::LogType::Exception), 1);
    EXPECT_EQ(z(), 0);
}

} // namespace
