#pragma once
// Which way a fold arrow points; the folding step reads it to know the swipe it waits for.
#include "platform/component.h"
#include "platform/type_registry.h"

class ArrowDirection : public eng::Component {
    ENG_COMPONENT(ArrowDirection)
  public:
    bool right = false, left = false, up = false;
};
