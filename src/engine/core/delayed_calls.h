#pragma once
// Delayed and repeating calls of registered methods by name, in game time.
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/handle.h"

namespace eng {

class Component;

class DelayedCalls {
  public:
    /// interval < 0: once.
    void add(Component& c, std::string_view method, float delay, float interval);
    /// Empty method: all of that component's calls.
    void cancel(const Component& c, std::string_view method);
    bool pending(const Component& c, std::string_view method) const;
    /// Runs the calls due at `now`; what one of them throws is logged.
    void run(double now);
    void setClock(double now) { now_ = now; }
    void clear() { calls_.clear(); }
    size_t count() const { return calls_.size(); }

  private:
    struct Call {
        Handle owner;
        std::string method;
        double due;
        float interval;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
    double now_ = 0;
};

} // namespace eng
