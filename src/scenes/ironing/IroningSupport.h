#pragma once
// What the ironing scene's controller, tools and folding share: checked access to per-step
// arrays and the "catch, log, report and go on" form of the scene's sequences.
#include <exception>
#include <string>
#include <vector>

#include "core/GeneralScript.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_error.h"

namespace ironing {

/// Entry `k` of a per-step array of the scene; throws SceneError naming the field when the
/// scene's array is too short.
template <class T> const T& StepEntry(const std::vector<T>& list, int k, const char* field) {
    if (k < 0 || static_cast<size_t>(k) >= list.size())
        throw eng::SceneError(std::string(field) + " has no entry " + std::to_string(k) +
                              " (it holds " + std::to_string(list.size()) + ")");
    return list[static_cast<size_t>(k)];
}

/// Runs one step of a scene sequence; a failure ends only this step, is handed to the scene
/// helper's report hook and shows in the log as a warning at `trace` (once per place and
/// message; a caught failure is no exception, so it sends no error mail).
template <class Fn> void Step(const char* trace, Fn&& fn) {
    if (auto failure = eng::Engine::guardQuiet(fn, [trace] { return std::string(trace); }))
        GeneralScript::Report(*failure, "EndAnimation");
}

} // namespace ironing
