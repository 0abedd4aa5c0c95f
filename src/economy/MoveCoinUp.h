#pragma once
// Makes a coin bubble rise along its own up direction.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class MoveCoinUp : public eng::Component {
    ENG_COMPONENT(MoveCoinUp)
  public:
    float speed = 1.2f; ///< world units per second

    void update() override;
};
