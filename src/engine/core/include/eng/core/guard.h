#pragma once
// Calls whose failure ends only themselves: what they throw is logged, as an exception or, for
// a step the game's rules let fail without a word to the player, as a warning; the caller goes
// on. The frame loop runs every handler, routine step and delayed call through them.
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace eng {

/// Logs `what` as an exception with `trace` (the component and handler it escaped).
void logException(const char* what, const std::string& trace);
/// Logs a quiet step's failure as a warning naming `place`, once per place and message.
void logQuietFailure(const std::string& what, const std::string& place);
/// Forgets which quiet failures were logged: a new run logs each once again.
void forgetQuietFailures();

/// Calls `fn`, logging anything it throws as an exception with `trace`; whether it succeeded.
bool guarded(const std::function<void()>& fn, const std::string& trace);
/// As guarded, building the trace only when something was thrown (per-frame calls).
template <class Fn, class TraceFn> bool guard(Fn&& fn, TraceFn&& trace) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        logException(e.what(), trace());
    } catch (...) {
        logException("unknown exception", trace());
    }
    return false;
}

/// For a step that the game's rules let fail without a word to the player: calls `fn`; what it
/// throws ends only this step and is logged as a warning naming `place` (never as an exception,
/// so no error report goes out), once per place and message, however often the step fails.
/// Returns the failure's message, or nothing when `fn` succeeded.
std::optional<std::string> guardedQuiet(const std::function<void()>& fn, const std::string& place);
/// As guardedQuiet, building the place only when something was thrown (per-frame steps).
template <class Fn, class PlaceFn> std::optional<std::string> guardQuiet(Fn&& fn, PlaceFn&& place) {
    try {
        fn();
        return std::nullopt;
    } catch (const std::exception& e) {
        logQuietFailure(e.what(), place());
        return std::string(e.what());
    } catch (...) {
        logQuietFailure("unknown exception", place());
        return std::string("unknown exception");
    }
}

} // namespace eng
