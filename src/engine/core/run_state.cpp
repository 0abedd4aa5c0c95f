/*
 * Keeps one process-wide list of callbacks, which resetRunState() calls in the order added; they
 * stay registered afterwards.
 */
#include "eng/core/run_state.h"

#include <vector>

namespace eng {

static std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
void addRunReset(std::function<void()> reset) {
    resets().push_back(std::move(reset));
}
void resetRunState() {
    for (auto& r : resets())
        r();
}

} // namespace eng
