#pragma once
// The scene helper whose report hook receives the failures that scene sequences catch
// (core/Guard.h). The hook itself does nothing with them (mail goes through the log hook); it
// keeps the last one so checks can see that a failure was caught.
#include <string>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class GeneralScript : public eng::Component {
    ENG_COMPONENT(GeneralScript)
  public:
    /// Receives a caught failure's message and tag ("EndAnimation").
    static void Report(const std::string& message, const std::string& tag);
    static std::string lastReport; ///< "tag: message" of the latest report
    static int reportCount;
};
