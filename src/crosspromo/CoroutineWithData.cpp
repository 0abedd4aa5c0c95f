/*
 * Runs a routine inside a wrapper routine and records its last value and its end in a shared
 * State. The wrapper object, the running routine and any waiters hold that State together, so it
 * does not depend on one of them living longest.
 */
#include "crosspromo/CoroutineWithData.h"

namespace {
// Marks the end however the routine ends: a failure or a stop destroys its frame too.
struct EndMark {
    bool* finished;
    ~EndMark() { *finished = true; }
};
} // namespace

CoroutineWithData::CoroutineWithData(eng::Component& owner,
                                     const std::function<eng::Routine(Yield)>& target,
                                     std::string_view name) {
    // The yield callback holds the state weakly, so a value yielded after the state is gone is
    // dropped.
    std::weak_ptr<State> weak = state_;
    eng::Routine body = target([weak](std::any value) {
        if (auto s = weak.lock()) s->result = std::move(value);
    });
    coroutine = owner.startRoutine(run(state_, std::move(body)), name);
}

eng::Routine CoroutineWithData::run(std::shared_ptr<State> state, eng::Routine body) {
    // Declared before the wait so that its destructor runs however this frame ends. The state
    // parameter outlives it, which keeps the raw pointer valid.
    EndMark mark{&state->finished};
    co_await body;
}

eng::WaitUntil CoroutineWithData::waitForEnd() const {
    std::shared_ptr<State> s = state_;
    return eng::waitUntil([s] { return s->finished; });
}
