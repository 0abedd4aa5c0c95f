#pragma once
// The scene helper whose report hook receives the failures that scene sequences catch. The
// hook itself does nothing with them (mail goes through the log hook); it keeps the last one
// so checks can see that a failure was caught.
#include <string>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"
#include "eng/services/engine.h"

class GeneralScript : public eng::Component {
    ENG_COMPONENT(GeneralScript)
  public:
    /// Receives a caught failure's message and tag ("EndAnimation").
    static void Report(const std::string& message, const std::string& tag);
    static std::string lastReport; ///< "tag: message" of the latest report
    static int reportCount;

    /// One step of a handler that catches any failure: a failure ends the step, shows in the
    /// log as a warning naming `where` and `step` (once per place and message, never as an
    /// exception, so no error mail goes out) and is reported here with the tag "EndAnimation".
    /// Returns whether the step ran to its end.
    template <class Fn> static bool Guard(const eng::Component& where, const char* step, Fn&& fn) {
        return guardAt([&] { return where.describe() + " " + step; }, fn);
    }
    /// As above, the log naming the place `trace` (a sequence's own name for its step).
    template <class Fn> static bool Guard(const char* trace, Fn&& fn) {
        return guardAt([trace] { return std::string(trace); }, fn);
    }

  private:
    template <class PlaceFn, class Fn> static bool guardAt(PlaceFn&& place, Fn& fn) {
        auto failure = eng::Engine::guardQuiet(fn, place);
        if (failure) Report(*failure, "EndAnimation");
        return !failure;
    }
};
