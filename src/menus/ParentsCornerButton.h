#pragma once
// The settings pop-up's "Parents" control: opens the parents' corner behind the gate.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class ParentsCornerButton : public eng::Component {
    ENG_COMPONENT(ParentsCornerButton)
  public:
    void Open();
};
