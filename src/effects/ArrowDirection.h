#pragma once
// Which way a fold arrow points; the folding step reads it to know the swipe it waits for.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class ArrowDirection : public eng::Component {
    ENG_COMPONENT(ArrowDirection)
  public:
    bool right = false, left = false, up = false;
};
