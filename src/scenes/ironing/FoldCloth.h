#pragma once
// A cloth's folding: one arrow and one folded look per step, and the direction that the
// current step waits for.
#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class FoldCloth : public eng::Component {
    ENG_COMPONENT(FoldCloth)
  public:
    std::vector<eng::ObjRef> arrows;              ///< entry k is step k's arrow; entry 0 is unused
    std::vector<std::string> FoldedCloth;         ///< entry k is the look after step k
    bool right = false, left = false, up = false; ///< the direction the step expects
};
