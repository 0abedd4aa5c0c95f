/*
 * Runs TweenEngine against real objects and checks where they stand as time advances. A test makes
 * its objects through the shared fixture, starts tweens, moves time on with run or update and
 * reads the transforms back. Completion callbacks are sent by method name to a TweenProbe on an
 * object, which counts them, records parameters and can run a hook. The hook lets a test act on
 * the engine from inside an update, to start, replace, stop or clear tweens or to throw. Expected
 * values are mostly simple fractions, as linear easing over one second makes progress equal to
 * elapsed time.
 */
#include "eng/core/tween/tween_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "eng/core/log.h"
#include "engine/core/tween/tween_test_support.h"

namespace tween_test {

// onComplete takes a method name as a string, and these are the names under which the probe can be
// reached. Renaming one here means renaming it in the tests as well.
ENG_REGISTER(TweenProbe) {
    t.method("Done", &TweenProbe::onDone);
    t.method("DoneWith", &TweenProbe::onDoneWith);
    t.method("Hook", &TweenProbe::onHook);
}

namespace {

using eng::LoopType;
using eng::Object;
using eng::TweenArgs;
using eng::TweenEngine;
using eng::Vec3;

// Linear easing over one second lets a test state the expected value directly: after run(0.5f) the
// object is halfway.
TweenArgs linearTo(Vec3 v, float time = 1) {
    return TweenArgs::to(v).withTime(time).withEase("linear");
}

// --- every kind with each loop type ---

struct KindCase {
    const char* name;
    void (TweenEngine::*call)(Object&, const TweenArgs&);
    Vec3 target;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    Vec3 (*read)(const Object&);
    // Given in the units that read returns, which need not be those of target: rotateBy takes
    // turns, so a target of 0.25 ends at 90 degrees.
    Vec3 start, end;
};

const KindCase kKinds[] = {
    {"moveTo",
     &TweenEngine::moveTo,
     {4, 2, 0},
     [](const Object& o) { return o.position(); },
     {0, 0, 0},
     {4, 2, 0}},
    {"scaleTo",
     &TweenEngine::scaleTo,
     {3, 1, 2},
     [](const Object& o) { return o.localScale(); },
     {1, 1, 1},
     {3, 1, 2}},
    {"rotateTo",
     &TweenEngine::rotateTo,
     {0, 0, 90},
     [](const Object& o) { return o.localEuler(); },
     {0, 0, 0},
     {0, 0, 90}},
    {"rotateBy",
     &TweenEngine::rotateBy,
     {0, 0, 0.25f},
     [](const Object& o) { return o.localEuler(); },
     {0, 0, 0},
     {0, 0, 90}},
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a failure would show the struct as raw bytes.
void PrintTo(const KindCase& k, std::ostream* os) {
    *os << k.name;
}

class TweenKinds : public Tween,
                   public ::testing::WithParamInterface<std::tuple<KindCase, LoopType>> {};

Vec3 lerp(Vec3 a, Vec3 b, float f) {
    return a + (b - a) * f;
}

TEST_P(TweenKinds, PlaysCyclesAndSendsOneCallbackPerCycle) {
    // Not a structured binding: the lambda below captures it, which clang-tidy's parser refuses.
    const KindCase k = std::get<0>(GetParam());
    const LoopType loop = std::get<1>(GetParam());
    Object& o = make("Target");
    TweenProbe& p = probe(o);
    std::vector<Vec3> atCallback; // the state is final (snapped back, for loop) when it runs
    p.hook = [&] { atCallback.push_back(k.read(o)); };
    (tweens.*k.call)(o, linearTo(k.target).withLoop(loop).onComplete("Hook"));
    EXPECT_EQ(tweens.count(), 1u);

    run(0.5f);
    EXPECT_TRUE(near(k.read(o), lerp(k.start, k.end, 0.5f), 1e-3f));
    EXPECT_EQ(p.done, 0);
    run(0.5f); // first cycle ends
    EXPECT_EQ(p.done, 1);
    // ASSERT, because the next line reads the first element.
    ASSERT_EQ(atCallback.size(), 1u);
    EXPECT_TRUE(near(atCallback[0], loop == LoopType::loop ? k.start : k.end, 1e-3f));
    EXPECT_TRUE(near(k.read(o), loop == LoopType::loop ? k.start : k.end, 1e-3f));
    run(0.25f);
    // A quarter into the second cycle the loop types differ: none rests at the end, loop is 0.25
    // of the way out again, and pingPong has come back from 1 to 0.75.
    switch (loop) {
    case LoopType::none:
        EXPECT_TRUE(near(k.read(o), k.end, 1e-3f));
        EXPECT_EQ(tweens.count(), 0u);
        break;
    case LoopType::loop:
        EXPECT_TRUE(near(k.read(o), lerp(k.start, k.end, 0.25f), 1e-3f));
        break;
    case LoopType::pingPong:
        EXPECT_TRUE(near(k.read(o), lerp(k.start, k.end, 0.75f), 1e-3f));
        break;
    }
    run(0.75f); // second cycle ends
    // After two seconds loop has snapped back and pingPong has travelled back, so both read start,
    // by different routes.
    EXPECT_EQ(p.done, loop == LoopType::none ? 1 : 2);
    EXPECT_TRUE(near(k.read(o), loop == LoopType::none ? k.end : k.start, 1e-3f));
}

std::string kindCaseName(const ::testing::TestParamInfo<std::tuple<KindCase, LoopType>>& info) {
    // Indexed by the enum value, so the order has to match LoopType. The parts are joined by an
    // underscore because GoogleTest accepts just letters, digits and underscores in these names,
    // as in moveTo_pingPong.
    static const char* const loops[] = {"none", "loop", "pingPong"};
    return std::string(std::get<0>(info.param).name) + "_" +
           loops[static_cast<int>(std::get<1>(info.param))];
}

// Four kinds times three loop types give twelve tests.
INSTANTIATE_TEST_SUITE_P(AllKinds, TweenKinds,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::Values(LoopType::none, LoopType::loop,
                                                              LoopType::pingPong)),
                         kindCaseName);

TEST_F(Tween, DefaultEaseIsOutExpoAndTheEndIsExact) {
    Object& o = make("Target");
    // Neither time nor ease is given, so this runs on the defaults of one second and easeOutExpo.
    // At a quarter the curve is about 0.823, which puts x near 8.23.
    tweens.moveTo(o, TweenArgs::to({10, 0, 0}));
    run(0.25f);
    EXPECT_NEAR(o.position().x, 10 * eng::ease(eng::EaseType::easeOutExpo, 0.25f), 1e-4f);
    run(0.75f);
    EXPECT_EQ(o.position(), Vec3(10, 0, 0)); // not 10 * (1 - 2^-10)
}

TEST_F(Tween, ZeroTimeCompletesOnTheNextFrame) {
    Object& o = make("Target");
    TweenProbe& p = probe(o);
    tweens.moveTo(o, TweenArgs::to({3, 0, 0}).withTime(0).onComplete("Done"));
    // Even with no duration the call itself leaves the object alone; the move happens in the next
    // update.
    EXPECT_EQ(o.position(), Vec3(0, 0, 0));
    tweens.update(1.0f / 60);
    EXPECT_EQ(o.position(), Vec3(3, 0, 0));
    EXPECT_EQ(p.done, 1);
}

TEST_F(Tween, PunchWobblesAroundTheStartAndEndsThere) {
    Object& o = make("Target", {1, 0, 0});
    tweens.moveTo(o, TweenArgs::to({3, 0, 0}).withEase("punch"));
    tweens.update(0.1f);
    // The amplitude is the distance to the target, 3 - 1 = 2, so x is about 1 + 2 * 0.433 = 1.866.
    // As punch ends on 0, the tween finishes at the start and not at 3.
    EXPECT_NEAR(o.position().x, 1 + 2 * eng::punch(1, 0.1f), 1e-4f);
    run(1);
    EXPECT_EQ(o.position(), Vec3(1, 0, 0));
}

// --- from-tweens ---

struct FromCase {
    const char* name;
    void (TweenEngine::*call)(Object&, const TweenArgs&);
    Vec3 from;
    Vec3 (*read)(const Object&);
    // What read returns before the call, and so the value on which the tween must finish.
    Vec3 original;
};

TEST_F(Tween, FromTweensJumpToTheValueThenReturn) {
    const FromCase cases[] = {
        {"moveFrom",
         &TweenEngine::moveFrom,
         {5, 5, 0},
         [](const Object& o) { return o.position(); },
         {1, 0, 0}},
        {"scaleFrom",
         &TweenEngine::scaleFrom,
         {2, 2, 2},
         [](const Object& o) { return o.localScale(); },
         {1, 1, 1}},
        {"rotateFrom",
         &TweenEngine::rotateFrom,
         {0, 0, 90},
         [](const Object& o) { return o.localEuler(); },
         {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The position is off the origin, so a moveFrom that went back to zero instead of to the
        // old place would fail.
        Object& o = make(c.name, {1, 0, 0});
        (tweens.*c.call)(o, linearTo(c.from));
        EXPECT_TRUE(near(c.read(o), c.from)); // set at call time
        run(0.5f);
        EXPECT_TRUE(near(c.read(o), lerp(c.from, c.original, 0.5f)));
        run(0.5f);
        EXPECT_EQ(c.read(o), c.original);
    }
}

TEST_F(Tween, DelayedFromTweenSetsTheValueAtCallTime) {
    Object& o = make("Target");
    // The delay holds back the return, not the jump to y 4. At 1.5 s half of the one-second return
    // is done, hence y 2.
    tweens.moveFrom(o, linearTo({0, 4, 0}).withDelay(1));
    EXPECT_EQ(o.position(), Vec3(0, 4, 0));
    run(1.5f);
    EXPECT_TRUE(near(o.position(), {0, 2, 0}));
}

// --- components, spaces ---

TEST_F(Tween, OnlyXAndYGivenKeepsZ) {
    Object& o = make("Target", {0, 0, 7});
    tweens.moveTo(o, TweenArgs::toXY(3, 4).withEase("linear"));
    run(0.5f);
    EXPECT_TRUE(near(o.position(), {1.5f, 2, 7}));
    run(0.5f);
    EXPECT_EQ(o.position(), Vec3(3, 4, 7));

    Object& s = make("Scaled");
    s.setLocalScale({1, 1, 5});
    // The same rule reached through a hash: no z is given, so the scale keeps its 5.
    tweens.scaleTo(s, TweenArgs::fromHash({{"X", 2}, {"y", 3}, {"time", 0.5}}));
    run(0.5f);
    EXPECT_EQ(s.localScale(), Vec3(2, 3, 5));
}

class TweenSpaces : public Tween {
  protected:
    // Declared before kid, which needs it: members are initialised in this order, after the Tween
    // base that provides make and child.
    Object& parent = make("Parent", {10, 0, 0});
    Object& kid = child(parent, "Kid");
    void SetUp() override {
        // Rotation and scale on the parent make world and local results differ, so a mix-up of the
        // two spaces shows. Local (1, 0, 0) turns to (0, 1, 0), doubles to (0, 2, 0) and lands at
        // world (10, 2, 0).
        parent.setLocalEuler({0, 0, 90});
        parent.setLocalScale({2, 2, 2});
        kid.setLocalPosition({1, 0, 0});
    }
};

TEST_F(TweenSpaces, MoveInWorldOrLocalSpace) {
    ASSERT_TRUE(near(kid.position(), {10, 2, 0}));
    tweens.moveTo(kid, linearTo({12, 2, 0}));
    run(0.5f);
    EXPECT_TRUE(near(kid.position(), {11, 2, 0})); // straight in world space
    run(0.5f);
    EXPECT_TRUE(near(kid.position(), {12, 2, 0}));
    // The world offset from the parent is (2, 2, 0). Halved and turned back by 90 degrees it
    // becomes (1, -1, 0), which is also where the local tween below starts.
    EXPECT_TRUE(near(kid.localPosition(), {1, -1, 0}));

    tweens.moveTo(kid, linearTo({3, 0, 0}).local());
    run(0.5f);
    EXPECT_TRUE(near(kid.localPosition(), {2, -0.5f, 0}));
    run(0.5f);
    EXPECT_EQ(kid.localPosition(), Vec3(3, 0, 0));
    EXPECT_TRUE(near(kid.position(), {10, 6, 0}));
}

TEST_F(TweenSpaces, RotateInWorldOrLocalSpace) {
    tweens.rotateTo(kid, linearTo({0, 0, 180}));
    run(1);
    EXPECT_TRUE(near(kid.euler(), {0, 0, 180}, 1e-3f));
    // The world angle of 180 less the parent's 90 leaves 90 as the local angle.
    EXPECT_TRUE(near(kid.localEuler(), {0, 0, 90}, 1e-3f));

    tweens.rotateTo(kid, linearTo({0, 0, 45}).local());
    run(1);
    EXPECT_EQ(kid.localEuler(), Vec3(0, 0, 45));
    EXPECT_TRUE(near(kid.euler(), {0, 0, 135}, 1e-3f));
}

TEST_F(TweenSpaces, ScaleIsAlwaysLocal) {
    tweens.scaleTo(kid, linearTo({3, 3, 3})); // islocal not given
    run(1);
    // Had the target been taken as a world scale, the parent's factor of 2 would have left 1.5
    // here.
    EXPECT_EQ(kid.localScale(), Vec3(3, 3, 3));
}

// --- rotations ---

TEST_F(Tween, RotateToTakesTheShortWayAndEndsAsAsked) {
    Object& a = make("A");
    a.setLocalEuler({0, 0, 350});
    tweens.rotateTo(a, linearTo({0, 0, 10}).local());
    run(0.5f);
    // The way is 20 degrees, from 350 to 370, so the middle is 360. The angle is left unwrapped on
    // the way, and the end reads 10 as requested, not 370.
    EXPECT_NEAR(a.localEuler().z, 360, 1e-3f);
    run(0.5f);
    EXPECT_EQ(a.localEuler(), Vec3(0, 0, 10));

    Object& b = make("B");
    b.setLocalEuler({10, 0, 0});
    tweens.rotateTo(b, linearTo({270, 0, 0}).local());
    run(0.5f);
    // 270 is taken as -90, so the way from 10 is 100 degrees downwards and its middle is -40.
    EXPECT_NEAR(b.localEuler().x, -40, 1e-3f); // through 0, not through 140
    run(0.5f);
    EXPECT_EQ(b.localEuler(), Vec3(270, 0, 0));
}

TEST_F(Tween, RotateByTurnsAboutOwnAxes) {
    // Turned a quarter about y first: the own x axis is no longer the world's.
    Object& a = make("A");
    a.setLocalEuler({0, 90, 0});
    tweens.rotateBy(a, linearTo({0.25f, 0, 0}));
    run(0.5f);
    // Compared as rotations, because different Euler triples can describe the same one. A quarter
    // turn is 90 degrees, so the middle is 45 about the object's own x axis.
    EXPECT_TRUE(sameRotation(a.localRotation(), eng::Quat::fromEuler({0, 90, 0}) *
                                                    eng::Quat::axisAngle({1, 0, 0}, 45)));
    run(0.5f);
    EXPECT_EQ(a.localEuler(), Vec3(90, 90, 0));

    Object& b = make("B");
    b.setLocalEuler({0, 0, 30});
    // The turn is multiplied on the right, which applies it about the object's own axis. On the
    // left it would turn about the parent's axis and give another result.
    eng::Quat expected = eng::Quat::fromEuler({0, 0, 30}) * eng::Quat::axisAngle({1, 0, 0}, 90);
    tweens.rotateBy(b, linearTo({0.25f, 0, 0}));
    run(1);
    EXPECT_TRUE(sameRotation(b.localRotation(), expected));

    // A whole turn comes back to exactly where it began.
    Object& c = make("C");
    c.setLocalEuler({0, 0, 30});
    tweens.rotateBy(c, TweenArgs().withZ(-1).withEase("easeInOutSine"));
    run(0.5f);
    // Minus one turn is half done at this point: 30 - 180 = -150, which reads as 210.
    EXPECT_NEAR(c.localEuler().z, 210, 1e-2f);
    run(0.5f);
    EXPECT_EQ(c.localEuler(), Vec3(0, 0, 30));
}

TEST_F(Tween, ShakeFadesAndRestoresTheRotation) {
    // remainder gives the signed distance from the rest angle of 10 within half a turn, so an
    // angle of 359 counts as -11 and not as 349.
    auto deviation = [](float z) { return std::remainder(z - 10.0f, 360.0f); };
    Object& o = make("Shaken");
    o.setLocalEuler({0, 0, 10});
    tweens.shakeRotation(o, TweenArgs::to({0, 0, 20}).withEase("easeInExpo"));
    float maxSeen = 0;
    for (int frame = 1; frame <= 3; ++frame) {
        tweens.update(0.25f);
        // The limit shrinks in a straight line over the second: 15, 10 and then 5 degrees.
        float bound = 20 * (1 - 0.25f * frame); // the ease is ignored
        float d = deviation(o.localEuler().z);
        EXPECT_LE(std::fabs(d), bound + 1e-3f) << "frame " << frame;
        EXPECT_NEAR(o.localEuler().x, 0, 1e-3f);
        maxSeen = std::max(maxSeen, std::fabs(d));
    }
    // A shake that did nothing would pass the limits above, so at least one visible deflection is
    // required.
    EXPECT_GT(maxSeen, 0.5f);
    tweens.update(0.25f);
    EXPECT_EQ(o.localEuler(), Vec3(0, 0, 10));
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(Tween, ShakeRepeatsWithTheSameSeed) {
    // Builds a fresh generator, engine and object on every call, so the seed is the one thing that
    // can make two runs differ.
    auto shake = [](uint64_t seed) {
        eng::Random r(seed);
        TweenEngine e(r);
        Object o("Shaken");
        e.shakeRotation(o, TweenArgs::to({5, 5, 5}));
        std::vector<Vec3> seen;
        for (int i = 0; i < 5; ++i) {
            e.update(0.1f);
            seen.push_back(o.localEuler());
        }
        return seen;
    };
    EXPECT_EQ(shake(7), shake(7));
    EXPECT_NE(shake(7), shake(8));
}

// --- replacement, repetition, parallel kinds ---

TEST_F(Tween, SameKindReplacesWhereItStandsWithoutCallback) {
    Object& o = make("Target");
    TweenProbe& p = probe(o);
    // The parameters 1 and 2 tell which of the two tweens sent a callback.
    tweens.moveTo(o, linearTo({8, 0, 0}).onComplete("DoneWith", {}, 1));
    run(0.5f);
    tweens.moveTo(o, linearTo({0, 8, 0}).onComplete("DoneWith", {}, 2));
    EXPECT_EQ(tweens.count(), 1u);
    EXPECT_TRUE(near(o.position(), {4, 0, 0}));
    run(0.5f);
    // The new tween starts at (4, 0, 0), where the old one was cut off, so its middle is (2, 4,
    // 0).
    EXPECT_TRUE(near(o.position(), {2, 4, 0}));
    run(1);
    EXPECT_EQ(o.position(), Vec3(0, 8, 0));
    EXPECT_EQ(p.args, std::vector<int>{2});
}

TEST_F(Tween, DelayedTweenReplacesOnlyWhenItStarts) {
    Object& o = make("Target");
    TweenProbe& p = probe(o);
    tweens.moveTo(o, linearTo({8, 0, 0}).onComplete("Done"));
    run(0.25f);
    // Called at 0.25 s with a delay of 0.5 s, so it takes over at 0.75 s, when the first tween has
    // reached x 6.
    tweens.moveTo(o, linearTo({0, 8, 0}).withDelay(0.5f));
    run(0.25f);
    EXPECT_TRUE(near(o.position(), {4, 0, 0})); // the first one still runs
    run(0.25f);                                 // the second starts at 6, 0
    EXPECT_TRUE(near(o.position(), {6, 0, 0}));
    run(0.25f);
    // A quarter of the way from (6, 0, 0) to (0, 8, 0): x is 6 * 0.75 and y is 8 * 0.25.
    EXPECT_TRUE(near(o.position(), {4.5f, 2, 0}));
    EXPECT_EQ(tweens.count(), 1u);
    run(1);
    // The replaced tween was the one with a callback, and being replaced does not count as
    // completing.
    EXPECT_EQ(p.done, 0);
}

TEST_F(Tween, IdenticalCallWhileRunningIsDiscarded) {
    Object& o = make("Target");
    TweenProbe& p = probe(o);
    TweenArgs args = linearTo({4, 0, 0}).onComplete("Done");
    tweens.moveTo(o, args);
    run(0.5f);
    // The arguments equal those of the running tween, so it goes on untouched. Had it been
    // restarted, it would be at x 3 after the next half second and not yet done.
    tweens.moveTo(o, args);
    EXPECT_EQ(tweens.count(), 1u);
    run(0.5f); // still ends on the first call's schedule
    EXPECT_EQ(o.position(), Vec3(4, 0, 0));
    EXPECT_EQ(p.done, 1);
    run(1);
    EXPECT_EQ(p.done, 1);

    // A repeated from-tween does not snap back either.
    Object& f = make("From");
    tweens.moveFrom(f, linearTo({4, 0, 0}));
    run(0.5f);
    tweens.moveFrom(f, linearTo({4, 0, 0}));
    // Starting over would have put the object back at x 4.
    EXPECT_TRUE(near(f.position(), {2, 0, 0}));
}

TEST_F(Tween, KindsRunInParallel) {
    Object& o = make("Target");
    TweenProbe& p = probe(o);
    tweens.moveTo(o, linearTo({1, 0, 0}).onComplete("Done"));
    tweens.scaleTo(o, linearTo({2, 2, 2}).onComplete("Done"));
    tweens.rotateTo(o, linearTo({0, 0, 90}).onComplete("Done"));
    tweens.rotateBy(o, linearTo({0, 0, 1}).onComplete("Done"));
    // moveFrom is a kind apart from moveTo, as rotateBy is from rotateTo, so none of the five
    // replaces another. Its two seconds explain the count of four after the first. Position is
    // left unchecked because two tweens write to it.
    tweens.moveFrom(o, linearTo({0, 3, 0}).withTime(2).onComplete("Done"));
    EXPECT_EQ(tweens.count(), 5u);
    EXPECT_EQ(tweens.count(o), 5u);
    run(1);
    EXPECT_EQ(p.done, 4);
    EXPECT_EQ(o.localScale(), Vec3(2, 2, 2));
    run(1);
    EXPECT_EQ(p.done, 5);
}

TEST_F(Tween, ReplacementAndStopStillFindTweensAfterOthersEnd) {
    // Short tweens started first end and leave the list; the long ones behind them move up.
    std::vector<Object*> shortLived, longLived;
    for (int i = 0; i < 40; ++i) {
        Object& o = make("Short" + std::to_string(i));
        tweens.moveTo(o, linearTo({1, 0, 0}).withTime(0.25f));
        shortLived.push_back(&o);
    }
    for (int i = 0; i < 6; ++i) {
        Object& o = make("Long" + std::to_string(i));
        probe(o);
        tweens.moveTo(o, linearTo({8, 0, 0}).withTime(2).onComplete("Done"));
        // Still waiting in its delay when the calls below are made, so waiting tweens have to be
        // found and stopped as well as running ones.
        tweens.scaleTo(o, linearTo({3, 3, 3}).withTime(2).withDelay(1).onComplete("Done"));
        longLived.push_back(&o);
    }
    run(0.5f);
    // The forty short tweens are gone; six objects with two tweens each remain.
    EXPECT_EQ(tweens.count(), 12u);
    Object& replaced = *longLived[1];
    tweens.moveTo(replaced, linearTo({0, 8, 0}).withTime(2));
    tweens.moveTo(*longLived[2], linearTo({8, 0, 0}).withTime(2).onComplete("Done")); // a repeat
    tweens.stop(*longLived[3]);
    EXPECT_EQ(tweens.count(replaced), 2u);
    EXPECT_EQ(tweens.count(*longLived[3]), 0u);
    // The replacement and the repeat leave the number as it was, and stop takes away both tweens
    // of one object: 12 - 2 = 10.
    EXPECT_EQ(tweens.count(), 10u);
    run(3);
    EXPECT_EQ(replaced.position(), Vec3(0, 8, 0));
    EXPECT_EQ(replaced.get<TweenProbe>().done, 1); // the scale only
    // One callback from the move and one from the scale. The repeated move was discarded, so it
    // adds none of its own.
    EXPECT_EQ(longLived[2]->get<TweenProbe>().done, 2);
    // Stopped at 0.5 s of 2, a quarter of the way to x 8.
    EXPECT_TRUE(near(longLived[3]->position(), {2, 0, 0}));
    EXPECT_EQ(longLived[3]->get<TweenProbe>().done, 0);
    EXPECT_EQ(longLived[4]->position(), Vec3(8, 0, 0));
    EXPECT_EQ(tweens.count(), 0u);
}

// --- stop, delay, speed ---

TEST_F(Tween, StopFreezesEverythingAndSendsNothing) {
    Object& o = make("Target");
    Object& other = make("Other");
    TweenProbe& p = probe(o);
    tweens.moveTo(o, linearTo({4, 0, 0}).onComplete("Done"));
    // Is still in its delay when stop is called. Left alone it would have finished at 3 s, inside
    // the run that follows, so the unchanged scale proves that it was dropped.
    tweens.scaleTo(o, linearTo({3, 3, 3}).withDelay(2).onComplete("Done"));
    tweens.moveTo(other, linearTo({0, 4, 0}));
    run(0.5f);
    tweens.stop(o);
    EXPECT_EQ(tweens.count(o), 0u);
    EXPECT_EQ(tweens.count(), 1u);
    run(3);
    EXPECT_TRUE(near(o.position(), {2, 0, 0}));
    EXPECT_EQ(o.localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(p.done, 0);
    EXPECT_EQ(other.position(), Vec3(0, 4, 0));
}

TEST_F(Tween, DelayIsWaitedBeforeEveryCycle) {
    Object& o = make("Target");
    TweenProbe& p = probe(o);
    // One cycle takes 1.5 s: a wait until 0.5, the move until 1.5, then the next wait until 2. The
    // checks below stop at each of these edges and halfway through both moves.
    tweens.moveTo(o,
                  linearTo({4, 0, 0}).withDelay(0.5f).withLoop(LoopType::loop).onComplete("Done"));
    run(0.5f);
    EXPECT_EQ(o.position(), Vec3(0, 0, 0));
    run(0.5f);
    EXPECT_TRUE(near(o.position(), {2, 0, 0}));
    run(0.25f);
    EXPECT_EQ(p.done, 0);
    run(0.25f);
    EXPECT_EQ(p.done, 1);
    EXPECT_EQ(o.position(), Vec3(0, 0, 0)); // snapped back
    run(0.5f);
    EXPECT_EQ(o.position(), Vec3(0, 0, 0)); // waiting again
    run(0.5f);
    EXPECT_TRUE(near(o.position(), {2, 0, 0}));
}

TEST_F(Tween, TimeLeftInTheFrameAfterTheDelayCounts) {
    Object& o = make("Target");
    // A delay that ends inside a frame, not on its edge, so the rest of that frame has to be spent
    // on the move.
    tweens.moveTo(o, linearTo({4, 0, 0}).withDelay(0.3f));
    run(0.25f);
    EXPECT_EQ(o.position(), Vec3(0, 0, 0));
    run(0.25f); // 0.2 s of this frame were after the delay
    EXPECT_TRUE(near(o.position(), {0.8f, 0, 0}));
}

TEST_F(Tween, DelayRunsInUnevenFrames) {
    Object& o = make("Target");
    tweens.moveTo(o, linearTo({6, 0, 0}).withDelay(0.5f));
    for (int i = 0; i < 30; ++i)
        tweens.update(1.0f / 60); // half a second at 60 Hz
    // The tolerance allows for the rounding that sixtieths pile up. At six units a second, 0.001
    // stands for less than 0.2 ms.
    EXPECT_NEAR(o.position().x, 0, 1e-3f);
    for (int i = 0; i < 30; ++i)
        tweens.update(1.0f / 60);
    EXPECT_NEAR(o.position().x, 3, 1e-3f);
}

TEST_F(Tween, SpeedSetsDurationFromDistanceWhenStarting) {
    Object& a = make("Move");
    // The duration is distance over speed, 10 / 5 = 2 s, and takes the place of the default time
    // of one second.
    tweens.moveTo(a, TweenArgs::to({10, 0, 0}).withSpeed(5).withEase("linear"));
    run(1);
    EXPECT_TRUE(near(a.position(), {5, 0, 0}));
    run(1);
    EXPECT_EQ(a.position(), Vec3(10, 0, 0));

    // The distance is measured after the delay.
    Object& b = make("Delayed");
    tweens.moveTo(b, TweenArgs::to({10, 0, 0}).withSpeed(5).withDelay(1).withEase("linear"));
    run(0.5f);
    // Moved during the delay, which leaves 5 units and so a duration of 1 s. Half of it later x is
    // 7.5; measured at the call it would have been 2 s.
    b.setPosition({5, 0, 0});
    run(0.5f);
    run(0.5f);
    EXPECT_TRUE(near(b.position(), {7.5f, 0, 0}));
    run(0.5f);
    EXPECT_EQ(tweens.count(b), 0u);

    // Rotate-to in degrees after the short-way shift; rotate-by in turns of 360.
    Object& c = make("Turn");
    c.setLocalEuler({0, 0, 350});
    // 350 to 370 is 20 degrees, so 2 s at speed 10. Without the shift it would be 340 degrees and
    // 34 s.
    tweens.rotateTo(c, TweenArgs().withZ(10).withSpeed(10).withEase("linear").local());
    Object& d = make("Spin");
    // Half a turn is 180 degrees, which at 90 a second also takes 2 s.
    tweens.rotateBy(d, TweenArgs().withZ(0.5f).withSpeed(90).withEase("linear"));
    run(1);
    EXPECT_NEAR(c.localEuler().z, 360, 1e-3f);
    EXPECT_NEAR(d.localEuler().z, 90, 1e-3f);
    run(1);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(Tween, SpeedOverNoDistanceCompletesNextFrame) {
    Object& o = make("Target", {2, 2, 0});
    TweenProbe& p = probe(o);
    // The distance is 0, which gives a duration of 0, so this behaves like a tween with no time
    // and still sends its callback.
    tweens.moveTo(o, TweenArgs::to({2, 2, 0}).withSpeed(3).onComplete("Done"));
    tweens.update(1.0f / 60);
    EXPECT_EQ(p.done, 1);
    EXPECT_EQ(tweens.count(), 0u);
}

// --- objects coming and going ---

TEST_F(Tween, DestroyedObjectEndsItsTweensSilently) {
    // Owned by the test and not by the fixture, so that it can be destroyed while a tween and a
    // jump still refer to it.
    auto o = std::make_unique<Object>("Doomed");
    tweens.moveTo(*o, linearTo({4, 0, 0}));
    tweens.jump(*o, {1, 0, 0}, 1, 1, 1, false);
    o.reset();
    tweens.update(0.25f);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(Tween, DestroyedCallbackTargetIsSkipped) {
    Object& o = make("Target");
    TweenProbe& p = probe(o);
    auto receiver = std::make_unique<Object>("Receiver");
    tweens.moveTo(o, linearTo({1, 0, 0}).onComplete("Done", *receiver));
    receiver.reset();
    run(1);
    // The probe sits on the tweened object, so this also shows that a callback whose receiver is
    // gone does not go to that object instead.
    EXPECT_EQ(p.done, 0);
    EXPECT_EQ(o.position(), Vec3(1, 0, 0));
}

TEST_F(Tween, CallbackGoesToTheTargetWithItsParameter) {
    Object& o = make("Target");
    Object& r = make("Receiver");
    TweenProbe& own = probe(o);
    TweenProbe& other = probe(r);
    tweens.scaleTo(o, linearTo({2, 2, 2}).onComplete("DoneWith", r, 5));
    // No method is registered under this name. The update has to get past it and still deliver the
    // other callback.
    tweens.moveTo(o, linearTo({1, 1, 0}).onComplete("NoSuchMethod"));
    run(1);
    EXPECT_EQ(other.args, std::vector<int>{5});
    EXPECT_TRUE(own.args.empty());
}

TEST_F(Tween, InactiveObjectPausesItsTweens) {
    Object& o = make("Target");
    tweens.moveTo(o, linearTo({4, 0, 0}));
    run(0.5f);
    o.setActive(false);
    // Long enough to finish the tween if time still counted. Half a second of active time is left
    // afterwards, and that completes the move.
    run(2);
    EXPECT_TRUE(near(o.position(), {2, 0, 0}));
    o.setActive(true);
    run(0.5f);
    EXPECT_EQ(o.position(), Vec3(4, 0, 0));
}

// --- callbacks that act on the engine ---

TEST_F(Tween, CallbackCanStartTheNextTween) {
    Object& o = make("Target");
    TweenProbe& p = probe(o);
    // Starts a tween of the same kind from inside the update that has just finished the old one.
    // The new one has no callback, so the chain ends there.
    p.hook = [&] { tweens.moveTo(o, linearTo({0, 0, 0})); };
    tweens.moveTo(o, linearTo({4, 0, 0}).onComplete("Hook"));
    run(1);
    EXPECT_EQ(p.done, 1);
    EXPECT_EQ(o.position(), Vec3(4, 0, 0)); // the new one waits for the next frame
    EXPECT_EQ(tweens.count(), 1u);
    run(0.5f);
    EXPECT_TRUE(near(o.position(), {2, 0, 0}));
    run(0.5f);
    EXPECT_EQ(o.position(), Vec3(0, 0, 0));
}

TEST_F(Tween, CallbackCanReplaceOrStopItsOwnLoop) {
    Object& a = make("Replaced");
    TweenProbe& pa = probe(a);
    // Replaces the loop that is calling it. The new tween has no callback, so pa.done would go
    // past 1 if the old loop had lived on.
    pa.hook = [&] { tweens.moveTo(a, linearTo({0, 5, 0})); };
    tweens.moveTo(a, linearTo({4, 0, 0}).withLoop(LoopType::loop).onComplete("Hook"));

    Object& b = make("Stopped");
    TweenProbe& pb = probe(b);
    pb.hook = [&] {
        tweens.stop(b);
        tweens.clear(); // ends the rest too, mid-pass
    };
    // Two seconds per cycle, so this hook runs a second after the one on a, when the crowd with
    // its five seconds is still moving and clear has something to end.
    tweens.scaleTo(b, linearTo({2, 2, 2}, 2).withLoop(LoopType::pingPong).onComplete("Hook"));
    // Many others so that starting a tween moves the list.
    std::vector<Object*> crowd;
    for (int i = 0; i < 62; ++i) { // 64 tweens: the callback's new one reallocates
        crowd.push_back(&make("Crowd" + std::to_string(i)));
        tweens.moveTo(*crowd.back(), linearTo({1, 0, 0}, 5));
    }
    run(1);
    EXPECT_EQ(pa.done, 1);
    EXPECT_EQ(tweens.count(a), 1u);
    run(1);
    EXPECT_EQ(pb.done, 1);
    EXPECT_EQ(tweens.count(), 0u);
    Vec3 frozen = a.position();
    run(1);
    EXPECT_EQ(pa.done, 1);
    EXPECT_EQ(a.position(), frozen);
}

TEST_F(Tween, ThrowingCallbackIsLoggedAndTheEngineGoesOn) {
    std::vector<eng::LogEntry> seen;
    int id = eng::log::addListener([&](const eng::LogEntry& e) { seen.push_back(e); });
    // Keeps the expected exceptions off stderr while the listener still receives them. The level
    // is put back below, before the first ASSERT could leave the test.
    eng::log::setStderrLevel(eng::LogType::Assert);
    Object& o = make("Thrower");
    Object& other = make("Other");
    TweenProbe& p = probe(o);
    p.hook = [] { throw std::runtime_error("bucket is empty"); };
    // A loop, so the callback throws twice in two seconds. The second time proves that the tween
    // outlives the first exception.
    tweens.moveTo(o, linearTo({1, 0, 0}).withLoop(LoopType::loop).onComplete("Hook"));
    tweens.moveTo(other, linearTo({2, 0, 0}, 2));
    run(2);
    eng::log::setStderrLevel(eng::LogType::Log);
    eng::log::removeListener(id);
    EXPECT_EQ(p.done, 2);
    EXPECT_EQ(other.position(), Vec3(2, 0, 0));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, eng::LogType::Exception);
    EXPECT_EQ(seen[0].message, "bucket is empty");
    // The trace names the method and the object, as the message by itself would not tell which
    // callback threw.
    EXPECT_EQ(seen[0].trace, "tween callback Hook on 'Thrower'");
}

TEST_F(Tween, BadArgumentsThrowAndLeaveNothingBehind) {
    Object& o = make("Target", {1, 1, 0});
    // moveFrom writes its value at call time, so the arguments must be checked before the object
    // is touched; otherwise it would be left at (5, 5, 0).
    EXPECT_THROW(tweens.moveFrom(o, TweenArgs::to({5, 5, 0}).withTime(-1)), eng::TweenArgsError);
    EXPECT_EQ(o.position(), Vec3(1, 1, 0));
    EXPECT_EQ(tweens.count(), 0u);
    // Zero hops are refused here, and a negative duration in the next call. Neither may leave a
    // jump behind.
    EXPECT_THROW(tweens.jump(o, {0, 0, 0}, 1, 0, 1, false), eng::TweenArgsError);
    EXPECT_THROW(tweens.jump(o, {0, 0, 0}, 1, 1, -1, false), eng::TweenArgsError);
    EXPECT_EQ(tweens.count(), 0u);
}

} // namespace
} // namespace tween_test
