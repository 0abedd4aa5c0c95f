#pragma once
// A pop-up that code slides between its PositionScr places without telling anyone it is shown:
// its BackKeyHandler is on while it is away from its resting (initial) place, so the back key
// and the pointer belong to it from the moment it starts to come in until it is home again.
// Its child "Dim" does not slide with the board: it stays over the whole view and fades in as
// the board comes and out as it goes, so no half-dimmed screen with a hard edge shows.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class SlideInPopUp : public eng::Component {
    ENG_COMPONENT(SlideInPopUp)
  public:
    void start() override;
    void update() override;

  private:
    float dimAlpha_ = 1; ///< the dim's own opacity, shown when the board has arrived
};
