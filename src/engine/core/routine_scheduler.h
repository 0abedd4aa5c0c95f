#pragma once
// Runs the routines of every component: wakes them when their wait is over, ends them with
// their owner, and contains whatever one of them throws.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "eng/core/handle.h"
#include "eng/core/routine.h"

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
    /// Stops the owner's routines that `match`; a routine that is running ends at its next wait.
    template <class Match> void stopWhere(const Component& owner, Match match);
    void forget();                                ///< drops the entries that ended from every index
    std::vector<std::unique_ptr<Entry>> entries_; ///< in start order, which is resume order
    /// Each owner's entries, and each entry by id, so stopping one owner's routines does not
    /// look at everyone else's.
    std::unordered_map<uint64_t, std::vector<Entry*>> byOwner_;
    std::unordered_map<RoutineId, Entry*> byId_;
    std::vector<uint64_t> endedOwners_; ///< forget() scratch
    RoutineId nextId_ = 1;
};

} // namespace eng
