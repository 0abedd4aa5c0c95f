#pragma once
// Runs the routines of every component: wakes them when their wait is over, ends them with
// their owner, and contains whatever one of them throws.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle.h"
#include "platform/routine.h"

namespace eng {

class Component;

class RoutineScheduler {
  public:
    enum class Phase { Update, EndOfFrame };

    /// Takes ownership of a routine and runs it to its first wait.
    RoutineId start(Component& owner, Routine routine, std::string_view name);
    void stop(RoutineId id);
    void stopByName(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    bool isRunning(const Component& owner, std::string_view name) const;
    bool isRunning(RoutineId id) const;
    /// Resumes the routines whose wait is over (NextFrame/time waits in Update, the others at
    /// EndOfFrame).
    void run(Phase phase, double gameTime, double realTime, uint64_t frame);
    size_t count() const;
    /// The clock that waits started outside `run` count from.
    void setClock(double gameTime, double realTime, uint64_t frame);
    void clear();

    struct Entry {
        RoutineId id = 0;
        Handle owner;
        std::string name;
        Routine::Handle root;
        std::coroutine_handle<> current; ///< innermost suspended step
        enum class Wake { Now, GameTime, RealTime, NextFrame, EndOfFrame, Until } wake = Wake::Now;
        double wakeAt = 0;
        uint64_t frameStarted = 0;
        std::unique_ptr<std::function<bool()>> until;
        bool stopped = false;
        bool running = false;
    };

  private:
    void resume(Entry& e);
    void finish(Entry& e);
    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
};

} // namespace eng
