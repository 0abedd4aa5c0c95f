#pragma once
// A toy that plays when tapped: its sound, a hop in place and a wiggle. A tap while it is still
// in the air is ignored, so a child hammering on it gets one whole hop at a time.
#include "eng/core/component.h"
#include "eng/core/tween/jump.h"
#include "eng/core/type_registry.h"

class ToyTap : public eng::Component {
    ENG_COMPONENT(ToyTap)
  public:
    float height = 0.6f; ///< of the hop, in world units
    float time = 0.6f;   ///< of the hop and the wiggle, in seconds
    float wiggle = 14;   ///< degrees of the wiggle at its start
    int plays = 0;       ///< hops since the scene started

    /// Bound to the toy's tap button.
    void PlayToy();

  private:
    eng::JumpId hop_{};
};
