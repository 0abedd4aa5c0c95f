/*
 * Checks that CoroutineWithData keeps the last value a wrapped routine yielded, and counts as
 * finished whether that routine returns, throws or is stopped with its owner. Owner supplies the
 * wrapped routines and a Caller that waits for the wrapper and records what it held.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "crosspromo/CoroutineWithData.h"
#include "support/test_world.h"

namespace {

class Owner : public eng::Component {
    ENG_COMPONENT(Owner)
  public:
    std::vector<std::string> trace;
    eng::Routine Yields(CoroutineWithData::Yield yield) {
        yield(1);
        co_await eng::nextFrame();
        yield(std::string("last"));
    }
    eng::Routine Fails(CoroutineWithData::Yield yield) {
        yield(true);
        co_await eng::nextFrame();
        throw std::runtime_error("broken download");
    }
    // Records a string as it is and other values by type, so the failing routine, which yielded
    // true before it threw, leaves "bool".
    eng::Routine Caller(std::function<eng::Routine(CoroutineWithData::Yield)> target) {
        CoroutineWithData cd(*this, target, "wrapped");
        co_await cd.waitForEnd();
        const std::any& r = cd.result();
        trace.push_back(r.type() == typeid(std::string) ? std::any_cast<std::string>(r)
                        : r.type() == typeid(bool)      ? "bool"
                                                        : "other");
    }
};
ENG_REGISTER(Owner) {}

using CoroutineWithDataTest = lvtest::WorldTest;

} // namespace

TEST_F(CoroutineWithDataTest, KeepsTheLastValueAndEndsAlsoWhenTheRoutineFails) {
    auto& o = eng::createObject("o").add<Owner>();
    o.startRoutine(o.Caller([&o](auto y) { return o.Yields(std::move(y)); }), "caller");
    o.startRoutine(o.Caller([&o](auto y) { return o.Fails(std::move(y)); }), "caller");
    frames(4);
    EXPECT_EQ(o.trace, (std::vector<std::string>{"last", "bool"}));
    EXPECT_EQ(logsContaining("broken download", eng::LogType::Exception), 1);

    // Stopped with its owner: the wrapper ends with nothing more yielded.
    auto& p = eng::createObject("p").add<Owner>();
    CoroutineWithData cd(
        p, [&p](auto y) { return p.Yields(std::move(y)); }, "wrapped");
    // No frame has run since the constructor, so the first yield happens while the wrapper is
    // being built.
    EXPECT_EQ(std::any_cast<int>(cd.result()), 1);
    EXPECT_FALSE(cd.finished());
    eng::destroy(p.object());
    engine->flushDestroys(); // as at the end of the frame that destroyed it
    frames(1);
    EXPECT_TRUE(cd.finished());
    // Still 1: the stop came before the resumption that would have yielded "last".
    EXPECT_EQ(std::any_cast<int>(cd.result()), 1);
}
