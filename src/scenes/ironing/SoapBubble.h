#pragma once
// The look of a soap bubble on the ironing board: it pops (sound, burst, shrinks away) when a
// tool collects it, which switches its box collider off, and floats back in when the collider
// comes on again.
#include "eng/core/component.h"
#include "eng/core/math.h"
#include "eng/core/type_registry.h"

class SoapBubble : public eng::Component {
    ENG_COMPONENT(SoapBubble)
  public:
    void start() override;
    void update() override;

  private:
    bool present_ = true;
    eng::Vec3 scale_{1, 1, 1}; ///< the bubble's authored scale
};
