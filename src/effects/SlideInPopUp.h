#pragma once
// A pop-up that code slides between its PositionScr places without telling anyone it is shown:
// its BackKeyHandler is on while it is away from its resting (initial) place, so the back key
// and the pointer belong to it from the moment it starts to come in until it is home again.
#include "platform/component.h"
#include "platform/type_registry.h"

class SlideInPopUp : public eng::Component {
    ENG_COMPONENT(SlideInPopUp)
  public:
    void update() override;
};
