#pragma once
// Moves a piece of the catch game's line towards its target place while the line runs.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class MoveRope : public eng::Component {
    ENG_COMPONENT(MoveRope)
  public:
    void update() override;
};
