/*
 * Tests how tween parameters are built, from a JSON hash or by chained setters, and how bad ones
 * are refused. The hash tests cover key spelling, defaults, single components and the error texts.
 * An object named in the hash goes through a resolver that the caller supplies, so these tests
 * pass small lambdas in its place. The last test covers the setters, the sameAs comparison and
 * validate.
 */
#include "eng/core/tween/tween_args.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "eng/core/scene.h"
#include "eng/core/scene_error.h"

namespace {

using eng::LoopType;
using eng::TweenArgs;
using eng::TweenArgsError;
using eng::Vec3;
using nlohmann::json;

// Returns the message so that tests can compare text. It catches TweenArgsError and nothing else,
// so another exception type fails the test. The default resolver is empty, which is what the "no
// object resolver" case relies on.
std::string errorOf(const json& hash, const eng::TweenTargetResolver& r = {}) {
    try {
        TweenArgs::fromHash(hash, r);
    } catch (const TweenArgsError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(TweenArgs, HashKeysAndNamesIgnoreCase) {
    eng::Scene scene;
    eng::Object& target = scene.adopt(std::make_unique<eng::Object>("Receiver"));
    auto resolve = [&](const std::string& path) -> eng::Object* {
        return path == "Receiver" ? &target : nullptr;
    };
    // The keys are spelled in mixed case on purpose. looptype is parsed into an enum at once,
    // whereas easetype stays a string in the caller's spelling.
    TweenArgs a = TweenArgs::fromHash({{"Position", {1, 2, 3}},
                                       {"TIME", 2.5},
                                       {"delay", 0.5},
                                       {"easeType", "EaseInOutSine"},
                                       {"loopType", "PINGPONG"},
                                       {"isLocal", true},
                                       {"onComplete", "Done"},
                                       {"onCompleteTarget", "Receiver"},
                                       {"onCompleteParams", 7}},
                                      resolve);
    EXPECT_EQ(a.value, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(a.time, 2.5f);
    EXPECT_FLOAT_EQ(a.delay, 0.5f);
    EXPECT_EQ(a.easetype, "EaseInOutSine");
    EXPECT_EQ(a.looptype, LoopType::pingPong);
    EXPECT_TRUE(a.islocal);
    EXPECT_EQ(a.oncomplete, "Done");
    EXPECT_EQ(a.oncompletetarget.get(), &target);
    EXPECT_EQ(a.oncompleteparams, eng::MessageArg(7));
    // speed was not in the hash, so it stays unset and can be told apart from a given number.
    EXPECT_FALSE(a.speed);
}

TEST(TweenArgs, DefaultsAndSingleComponents) {
    TweenArgs a = TweenArgs::fromHash({{"x", 4}, {"Y", -1}, {"speed", 3}});
    // Single components go to x and y and do not fill value. z stays unset, which is different
    // from z being 0.
    EXPECT_FALSE(a.value);
    EXPECT_EQ(a.x, 4.0f);
    EXPECT_EQ(a.y, -1.0f);
    EXPECT_FALSE(a.z);
    EXPECT_EQ(a.speed, 3.0f);
    EXPECT_FLOAT_EQ(a.time, 1);
    EXPECT_FLOAT_EQ(a.delay, 0);
    EXPECT_EQ(a.easetype, "easeOutExpo");
    EXPECT_EQ(a.looptype, LoopType::none);
    EXPECT_FALSE(a.islocal);

    // [x, y] sets x and y only, so z keeps its value; an explicit "x" still wins.
    TweenArgs b = TweenArgs::fromHash({{"amount", {0.5, 2}}, {"x", 9}});
    EXPECT_FALSE(b.value);
    EXPECT_EQ(b.x, 9.0f);
    EXPECT_EQ(b.y, 2.0f);
    EXPECT_FALSE(b.z);

    TweenArgs c = TweenArgs::fromHash({{"oncompleteparams", "hello"}});
    EXPECT_EQ(c.oncompleteparams, eng::MessageArg(std::string("hello")));
    EXPECT_EQ(TweenArgs::fromHash({{"oncompleteparams", 1.5}}).oncompleteparams,
              eng::MessageArg(1.5f));
}

TEST(TweenArgs, BadHashesAreRejectedByName) {
    // expected may be just a part of the message, because the check below searches for it as a
    // substring.
    struct Case {
        json hash;
        std::string expected;
    };
    // nlohmann::json turns a braced list into an object when its entries are pairs that start with
    // a string, and into an array otherwise, so the brace depth matters in these rows.
    const Case cases[] = {
        {{{"positon", {1, 2, 3}}}, "TWEEN: unknown parameter 'positon'"},
        {{{"time", "slow"}}, "TWEEN: 'time' expects a number, got string \"slow\""},
        {{{"position", {1}}}, "TWEEN: 'position' expects [x, y, z] or [x, y], got array [1]"},
        {{{"position", {1, "a", 3}}}, "TWEEN: 'position[1]' expects a number"},
        {{{"looptype", "bounce"}}, "TWEEN: unknown looptype 'bounce' (none, loop or pingPong)"},
        {{{"time", -1}}, "TWEEN: 'time' must not be negative"},
        {{{"delay", -0.5}}, "TWEEN: 'delay' must not be negative"},
        {{{"speed", 0}}, "TWEEN: 'speed' must be positive"},
        {{{"islocal", "yes"}}, "TWEEN: 'islocal' expects true or false"},
        {{{"oncompleteparams", {1, 2}}}, "TWEEN: 'oncompleteparams' expects a number, a string"},
        {{{"position", {1, 2, 3}}, {"scale", {1, 1, 1}}}, "given together with"},
        {{{"oncompletetarget", "Canvas/Shop"}}, "cannot be looked up here (no object resolver)"},
        {json::array({1, 2}), "TWEEN: 'tween parameters' expects an object of named values"},
    };
    for (const auto& c : cases)
        EXPECT_NE(errorOf(c.hash).find(c.expected), std::string::npos)
            << c.hash.dump() << " gave: " << errorOf(c.hash);
}

TEST(TweenArgs, UnresolvableTargetIsAnError) {
    auto none = [](const std::string&) -> eng::Object* { return nullptr; };
    EXPECT_EQ(errorOf({{"oncompletetarget", "Gone"}}, none),
              "TWEEN: 'oncompletetarget': no object 'Gone'");
    // The SceneError must come out as a TweenArgsError, since errorOf catches no other type. Its
    // text is kept, with the parameter name put in front.
    auto throwing = [](const std::string& p) -> eng::Object* {
        throw eng::SceneError("scene has no object '" + p + "'");
    };
    EXPECT_EQ(errorOf({{"oncompletetarget", "Gone"}}, throwing),
              "TWEEN: 'oncompletetarget': scene has no object 'Gone'");
    // null leaves the default target.
    EXPECT_FALSE(TweenArgs::fromHash({{"oncompletetarget", nullptr}}).oncompletetarget);
}

TEST(TweenArgs, FluentSettersAndSameness) {
    // The {} given to onComplete names no receiver, which leaves the default target in place while
    // still allowing a parameter.
    TweenArgs a = TweenArgs::to({1, 2, 3})
                      .withTime(2)
                      .withDelay(0.5f)
                      .withEase("linear")
                      .withLoop(LoopType::loop)
                      .local()
                      .onComplete("Done", {}, 3);
    EXPECT_EQ(a.value, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(a.time, 2);
    EXPECT_FLOAT_EQ(a.delay, 0.5f);
    EXPECT_EQ(a.easetype, "linear");
    EXPECT_EQ(a.looptype, LoopType::loop);
    EXPECT_TRUE(a.islocal);
    EXPECT_EQ(a.oncomplete, "Done");
    EXPECT_EQ(a.oncompleteparams, eng::MessageArg(3));

    // A copy that differs in one field at a time, so each result of sameAs can be traced to that
    // field.
    TweenArgs b = a;
    b.easetype = "LINEAR";
    EXPECT_TRUE(a.sameAs(b)); // same curve, other spelling
    b.time = 2.5f;
    EXPECT_FALSE(a.sameAs(b));
    // toXY leaves z alone while the other sets it to 0. On an object at z 7 the two would end in
    // different places, so they must not count as the same.
    EXPECT_FALSE(TweenArgs::toXY(1, 2).sameAs(TweenArgs::to({1, 2, 0})));
    EXPECT_THROW(TweenArgs::to({1, 2, 3}).withSpeed(-1).validate(), TweenArgsError);
    // NaN needs its own check: a test such as time < 0 is false for it and would let it pass.
    EXPECT_THROW(TweenArgs().withTime(std::nanf("")).validate(), TweenArgsError);
}

} // namespace
