// The animation-end handler: it stops the animator, hides the machine's coin, and opens the
// catch game only at the end of the sun's first pass; a failure ends it, logged and reported.
#include <algorithm>
#include <gtest/gtest.h>

#include "core/GeneralScript.h"
#include "eng/core/animator.h"
#include "eng/core/sprite_renderer.h"
#include "scenes/drying/AnimationEvent.h"
#include "scenes/drying/drying_fixture.h"

namespace dryingtest {
namespace {

using AnimationEventTest = DryingFixture;

struct EndCase {
    const char* name;
    bool flag;
    bool spriteHidden, opensGame;
};

TEST_F(AnimationEventTest, EachObjectGetsItsOwnEnd) {
    for (const EndCase c :
         {EndCase{"CoinInMac", true, true, false}, EndCase{"Other", true, false, false}}) {
        SCOPED_TRACE(c.name);
        show(std::string(R"({"name": ")") + c.name + R"(", "components": [
            {"type": "SpriteRenderer", "sprite": "common/coin"},
            {"type": "Animator"}, {"type": "AnimationEvent"}]})");
        gm().flag = c.flag;
        auto& o = at(c.name);
        o.sendMessage("EndAnimation");
        EXPECT_FALSE(o.get<eng::Animator>().enabled());
        EXPECT_EQ(o.get<eng::SpriteRenderer>().enabled(), !c.spriteHidden);
        EXPECT_EQ(logged("Start MiniGame"), 0);
    }
}

TEST_F(AnimationEventTest, TheSunsLaterEndsOnlyStopItsAnimator) {
    openDrying();
    gm().flag = false;
    auto& sun = at("SUN");
    sun.get<eng::Animator>().setEnabled(true);
    sun.sendMessage("EndAnimation");
    frames(1);
    EXPECT_TRUE(sun.tryGet<eng::Animator>());
    EXPECT_FALSE(sun.get<eng::Animator>().enabled());
    EXPECT_FALSE(at("sunGlow").activeSelf());
    seconds(1.1f);
    EXPECT_EQ(at("stageCamera").position().y, 0);
}

TEST_F(AnimationEventTest, AFailureEndsTheHandlerLoggedAndReported) {
    // A sun without the drying controller: the handler stops at the glow, which it cannot reach.
    show(R"({"name": "SUN", "components": [{"type": "Animator"}, {"type": "AnimationEvent"},
              {"type": "PositionScr", "targetPosition": [1, 2, 0]}],
             "children": [{"name": "rays", "components": [{"type": "SpriteRenderer", "enabled": false}]}]})");
    gm().flag = true;
    auto& sun = at("SUN");
    sun.sendMessage("EndAnimation");
    frames(1);
    EXPECT_EQ(sun.localPosition(), eng::Vec3(1, 2, 0));
    EXPECT_TRUE(at("rays").get<eng::SpriteRenderer>().enabled());
    EXPECT_EQ(logged("Start MiniGame"), 0);
    // Caught: in the log as a warning, never as an exception (which would send an error mail).
    EXPECT_EQ(exceptions(), 0);
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                            [](const eng::LogEntry& e) { return e.type == eng::LogType::Warning; }),
              1);
    EXPECT_EQ(GeneralScript::reportCount, 1);
    EXPECT_EQ(GeneralScript::lastReport.rfind("EndAnimation: ", 0), 0u)
        << GeneralScript::lastReport;
}

} // namespace
} // namespace dryingtest
