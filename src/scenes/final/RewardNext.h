#pragma once
// The way on from a reward pop-up: its next control sends "GoNext" to the pop-up, which passes
// `message` on to the scene's controller. A shared pop-up cannot name each scene's controller
// itself, so the scene that includes it sets `target`.
#include <string>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class RewardNext : public eng::Component {
    ENG_COMPONENT(RewardNext)
  public:
    eng::ObjRef target;           ///< the scene controller's object ("wash", "Hang", ...)
    std::string message = "next"; ///< what the controller does to go on

    /// Bound to the pop-up's next control.
    void GoNext();
};
