#pragma once
// The settings pop-up's "Parents" control: opens the parents' corner behind the gate.
#include "platform/component.h"
#include "platform/type_registry.h"

class ParentsCornerButton : public eng::Component {
    ENG_COMPONENT(ParentsCornerButton)
  public:
    void Open();
};
