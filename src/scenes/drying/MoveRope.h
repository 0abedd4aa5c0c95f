#pragma once
// Moves a piece of the catch game's line towards its target place while the line runs.
#include "platform/component.h"
#include "platform/type_registry.h"

class MoveRope : public eng::Component {
    ENG_COMPONENT(MoveRope)
  public:
    void update() override;
};
