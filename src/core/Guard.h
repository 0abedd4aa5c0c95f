#pragma once
// The guard of one step of a handler that "catches any failure": the failure ends the step,
// shows in the log as a warning naming the place (once per place and message, never as an
// exception, so no error mail goes out) and is reported to GeneralScript with the tag
// "EndAnimation". Small on purpose: a scene's sequence needs no more of the engine for it.
#include <string>

#include "core/GeneralScript.h"
#include "eng/core/component.h"
#include "eng/core/guard.h"

namespace guard_detail {
template <class PlaceFn, class Fn> bool guardAt(PlaceFn&& place, Fn& fn) {
    auto failure = eng::guardQuiet(fn, place);
    if (failure) GeneralScript::Report(*failure, "EndAnimation");
    return !failure;
}
} // namespace guard_detail

/// Runs `fn` as step `step` of `where`'s handler; whether the step ran to its end.
template <class Fn> bool Guard(const eng::Component& where, const char* step, Fn&& fn) {
    return guard_detail::guardAt([&] { return where.describe() + " " + step; }, fn);
}
/// As above, the log naming the place `trace` (a sequence's own name for its step).
template <class Fn> bool Guard(const char* trace, Fn&& fn) {
    return guard_detail::guardAt([trace] { return std::string(trace); }, fn);
}
