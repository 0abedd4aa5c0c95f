#pragma once
// Runs a routine as a timed routine of an owner component and keeps the last value it yielded,
// so a caller can wait for the end and then read what came out.
#include <any>
#include <functional>
#include <memory>
#include <string_view>

#include "eng/core/component.h"
#include "eng/core/routine.h"

class CoroutineWithData {
  public:
    /// What the wrapped routine calls to yield a value.
    using Yield = std::function<void(std::any)>;

    /// Starts `target(yield)` at once as a routine of `owner`, named `name`.
    CoroutineWithData(eng::Component& owner, const std::function<eng::Routine(Yield)>& target,
                      std::string_view name);

    /// The wrapper's own routine.
    eng::RoutineId coroutine = 0;
    /// The last yielded value; empty if the routine yielded nothing.
    const std::any& result() const { return state_->result; }
    /// The routine ended (done, failed, or stopped with its owner).
    bool finished() const { return state_->finished; }
    /// `co_await wrapper.waitForEnd();` in the caller's routine.
    eng::WaitUntil waitForEnd() const;

  private:
    struct State {
        std::any result;
        bool finished = false;
    };
    static eng::Routine run(std::shared_ptr<State> state, eng::Routine body);
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
