#include "eng/core/guard.h"

#include "eng/core/log.h"

#include <set>

namespace eng {

namespace {
// Places and messages of quiet failures already logged; a step that fails every frame would
// otherwise bury the rest of the log.
std::set<std::string>& quietFailuresSeen() {
    static std::set<std::string> seen;
    return seen;
}
} // namespace

void logException(const char* what, const std::string& trace) {
    log::write(LogType::Exception, what, trace);
}

void logQuietFailure(const std::string& what, const std::string& place) {
    if (!quietFailuresSeen().insert(place + '\n' + what).second) return;
    log::write(LogType::Warning, "SCENE: step ended by a failure: " + what, place);
}

void forgetQuietFailures() {
    quietFailuresSeen().clear();
}

bool guarded(const std::function<void()>& fn, const std::string& trace) {
    return guard(fn, [&] { return trace; });
}

std::optional<std::string> guardedQuiet(const std::function<void()>& fn, const std::string& place) {
    return guardQuiet(fn, [&] { return place; });
}

} // namespace eng
