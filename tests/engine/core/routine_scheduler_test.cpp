/*
 * Exercises coroutine routines and delayed calls on a headless engine: when waits resume, how
 * routines are stopped, and what happens when one throws. The runner component supplies coroutines
 * that leave their progress in a trace or a counter, and registering them by name lets tests start
 * and stop them by string. Time is counted in frames, 60 to a second of game time at scale 1.
 */
#include <gtest/gtest.h>

#include "eng/core/type_registry.h"
#include "eng/core/world.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/test_support.h"

using namespace eng;

namespace {
class Runner : public Component {
    ENG_COMPONENT(Runner)
  public:
    std::vector<std::string> trace;
    int pings = 0;
    // Goes through a game-time wait, a one-frame wait and a nested routine in turn. Awaiting Inner
    // holds this routine until the inner one has finished, so "d" comes before "e".
    Routine Steps() {
        trace.push_back("a");
        co_await wait(0.5f);
        trace.push_back("b");
        co_await nextFrame();
        trace.push_back("c");
        co_await Inner();
        trace.push_back("e");
    }
    Routine Inner() {
        co_await waitRealtime(0.1f);
        trace.push_back("d");
    }
    // Pings as soon as it is started and then every 0.1 s without end, so it has to be stopped
    // from outside.
    Routine Counter() {
        for (;;) {
            ++pings;
            co_await wait(0.1f);
        }
    }
    // The wait comes first so that the failed find throws inside the frame loop and not in the
    // call that starts the routine.
    Routine Fails() {
        co_await nextFrame();
        find("missing-object");
        trace.push_back("unreachable");
    }
    // Starts a new instance under its own name while this one is still in its last step, then
    // ends.
    Routine Again() {
        ++pings;
        co_await wait(1);
        startRoutine("Again");
    }
    Routine AtFrameEnd() {
        co_await endOfFrame();
        trace.push_back("end");
    }
    Routine Until() {
        co_await waitUntil([this] { return pings >= 3; });
        trace.push_back("until");
        // This condition throws where it should answer; the return type is spelled out because a
        // body without a return statement would be deduced as void.
        co_await waitUntil([]() -> bool { throw SceneError("no such flag object"); });
        trace.push_back("unreachable");
    }
    void Ping() { ++pings; }
    void PingBy(int n) { pings += n; }
};
// Names given here are the ones that startRoutine, invoke and sendMessage look up. Inner and
// AtFrameEnd have none, so they are awaited or started from the coroutine object.
ENG_REGISTER(Runner) {
    t.routine("Steps", &Runner::Steps)
        .routine("Counter", &Runner::Counter)
        .routine("Fails", &Runner::Fails);
    t.routine("Again", &Runner::Again).routine("Until", &Runner::Until);
    t.method("Ping", &Runner::Ping).method("PingBy", &Runner::PingBy);
}

class Other : public Component {
    ENG_COMPONENT(Other)
};
ENG_REGISTER(Other) {}

struct RoutineTest : ::testing::Test, eng::test::EngineFixture {};
} // namespace

TEST_F(RoutineTest, AnEndOfFrameWaitBegunBeforeTheFirstFrameEndsWithIt) {
    auto& r = createObject("o").add<Runner>();
    r.startRoutine(r.AtFrameEnd());
    frames(1);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"end"}));
}

TEST_F(RoutineTest, WaitsInGameTimeRealTimeAndFrames) {
    Object& o = createObject("o");
    auto& r = o.add<Runner>();
    r.startRoutine("Steps");
    EXPECT_EQ(r.trace, (std::vector<std::string>{"a"})); // runs to its first wait at once
    engine->time().timeScale = 0.5f;                     // 0.5 s of game time = 60 frames
    // 59 frames at half speed make 59 / 60 × 0.5 = 0.49 s of game time, just short of the wait.
    frames(59);
    EXPECT_EQ(r.trace.size(), 1u);
    frames(1); // frame 60: 0.5 s of game time have passed
    ASSERT_EQ(r.trace.size(), 2u);
    EXPECT_EQ(r.trace.back(), "b");
    frames(1);
    EXPECT_EQ(r.trace.back(), "c");
    engine->time().timeScale = 0; // real-time waits ignore the scale
    // Game time now stands still, but 0.1 s of real time is six frames, so seven are enough for
    // Inner to finish and Steps to go on to "e".
    frames(7);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST_F(RoutineTest, StopByNameEndsEveryInstanceOnThatComponentOnly) {
    Object& o = createObject("o");
    auto& r = o.add<Runner>();
    auto& r2 = createObject("p").add<Runner>();
    r.startRoutine("Counter");
    r.startRoutine("Counter");
    r2.startRoutine("Counter");
    // Each start runs the body up to its first wait at once, so two starts have already pinged
    // twice.
    EXPECT_EQ(r.pings, 2);
    r.stopRoutine("Counter");
    frames(30);
    EXPECT_EQ(r.pings, 2);
    EXPECT_GT(r2.pings, 1);
    EXPECT_FALSE(r.isRoutineRunning("Counter"));
}

TEST_F(RoutineTest, StoppingFindsEachOwnersRoutinesAsOthersComeAndGo) {
    std::vector<Runner*> runners;
    std::vector<RoutineId> ids;
    for (int i = 0; i < 6; ++i) {
        auto& r = createObject("o" + std::to_string(i)).add<Runner>();
        ids.push_back(r.startRoutine(r.Counter(), "Counter"));
        r.startRoutine("Steps");
        runners.push_back(&r);
    }
    runners[0]->stopAllRoutines();
    engine->routines().stop(ids[1]);
    // Steps needs about 30 frames for its first wait, one for the next and six for Inner, well
    // under 70.
    frames(70); // the Steps routines end; their entries go
    EXPECT_FALSE(engine->routines().isRunning(ids[0]));
    EXPECT_FALSE(engine->routines().isRunning(ids[1]));
    EXPECT_TRUE(engine->routines().isRunning(ids[2]));
    EXPECT_TRUE(runners[2]->isRoutineRunning("Counter"));
    EXPECT_FALSE(runners[2]->isRoutineRunning("Steps"));
    // Six counters were started; runner 0 lost its own through stopAllRoutines and runner 1
    // through the id, which leaves four.
    EXPECT_EQ(engine->routines().count(), 4u);
    runners[3]->stopAllRoutines();
    runners[4]->stopRoutine("Counter");
    // Restarting under the same name gives a new id; the old one in ids[4] must stay dead. The
    // count goes from 4 to 2 with the two stops and back to 3 here, before another frame has run.
    ids.push_back(runners[4]->startRoutine(runners[4]->Counter(), "Counter"));
    EXPECT_EQ(engine->routines().count(), 3u);
    frames(2);
    EXPECT_FALSE(runners[3]->isRoutineRunning("Counter"));
    EXPECT_TRUE(runners[4]->isRoutineRunning("Counter"));
    EXPECT_TRUE(engine->routines().isRunning(ids.back()));
    EXPECT_FALSE(engine->routines().isRunning(ids[4]));
    EXPECT_EQ(runners[0]->pings, 1);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingEndsRoutines) {
    Object& o = createObject("o");
    auto& r = o.add<Runner>();
    r.startRoutine("Counter");
    o.setActive(false);
    o.setActive(true);
    // Activating the object again does not revive the routine: the one ping is from the start.
    frames(30);
    EXPECT_EQ(r.pings, 1);
    r.startRoutine("Counter");
    r.setEnabled(false); // disabling the component alone does not
    // The new start makes it 2 pings, and seven frames reach past the next 0.1 s, so a third shows
    // that the routine still runs.
    frames(7);
    EXPECT_GT(r.pings, 2);
    destroy(o);
    frames(1);
    EXPECT_EQ(engine->routines().count(), 0u);
}

TEST_F(RoutineTest, FailureEndsOnlyThatRoutineAndIsLoggedWithTrace) {
    auto& r = createObject("o").add<Runner>();
    r.startRoutine("Fails");
    r.startRoutine("Counter");
    frames(12);
    EXPECT_EQ(logsContaining("missing-object", LogType::Exception), 1);
    // The log entry names both the routine and its component, in its message or its trace.
    EXPECT_EQ(logsContaining("routine Fails of Runner", LogType::Exception), 1);
    EXPECT_TRUE(r.isRoutineRunning("Counter"));
    EXPECT_FALSE(r.isRoutineRunning("Fails"));
}

TEST_F(RoutineTest, RoutineRestartingItselfByName) {
    auto& r = createObject("o").add<Runner>();
    r.startRoutine("Again");
    // Pings fall at 0, 1, 2 and 3 s, which makes four in 185 frames. Each instance ends after
    // starting the next, so one is left.
    frames(60 * 3 + 5);
    EXPECT_EQ(r.pings, 4);
    EXPECT_EQ(engine->routines().count(), 1u);
}

TEST_F(RoutineTest, DelayedCallsAndMessages) {
    Object& o = createObject("o");
    auto& r = o.add<Runner>();
    o.add<Other>(); // has no Ping: ignores the message
    r.invoke("Ping", 0.5f);
    // 29 frames stop just short of 0.5 s and two more go past it.
    frames(29);
    EXPECT_EQ(r.pings, 0);
    frames(2);
    EXPECT_EQ(r.pings, 1);
    o.sendMessage("PingBy", 5);
    o.sendMessage("NoSuchMethod");
    EXPECT_EQ(r.pings, 6);
    r.invokeRepeating("Ping", 0, 0.25f);
    // With no first delay, calls fall at about 0, 0.25, 0.5 and 0.75 s within these 61 frames: at
    // least four on top of the 6 pings so far.
    frames(61);
    EXPECT_GE(r.pings, 10);
    r.cancelInvoke("Ping");
    int before = r.pings;
    frames(60);
    EXPECT_EQ(r.pings, before);
}

TEST_F(RoutineTest, WaitUntilResumesOnTheFrameItHoldsAndAThrowingConditionEndsOnlyIt) {
    auto& r = createObject("o").add<Runner>();
    r.startRoutine("Until");
    r.startRoutine("Counter"); // pings every 0.1 s
    // Counter pings at 0, 0.1 and 0.2 s, so the third ping is due around frame 12: eleven frames
    // are too few and thirteen are enough.
    frames(11);
    EXPECT_TRUE(r.trace.empty());
    frames(2);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"until"}));
    frames(1);
    EXPECT_FALSE(r.isRoutineRunning("Until"));
    EXPECT_TRUE(r.isRoutineRunning("Counter"));
    EXPECT_EQ(logsContaining("no such flag object", LogType::Exception), 1);
}
