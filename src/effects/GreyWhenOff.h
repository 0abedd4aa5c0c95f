#pragma once
// Shows whether a sprite button works: while its tap button is switched off (the coin button
// during a zoom or the catch game), or a modal pop-up it is not part of keeps taps from it (the
// back arrow and pause button under a reward), the sprite is drawn greyed and faded, and back in
// its own colour once the button works again. Whoever switches it needs to know nothing of it.
#include "eng/core/component.h"
#include "eng/core/math.h"
#include "eng/core/type_registry.h"

class GreyWhenOff : public eng::Component {
    ENG_COMPONENT(GreyWhenOff)
  public:
    float grey = 0.6f;  ///< brightness of the off look
    float alpha = 0.7f; ///< opacity of the off look

    void start() override;
    void update() override;

  private:
    bool off() const;

    bool shownOff_ = false;
    eng::Color own_{1, 1, 1, 1}; ///< the sprite's colour while on
};
