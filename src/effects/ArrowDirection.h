#pragma once
// Which way a hint arrow points; scenes carry the values, nothing acts on them.
#include "platform/component.h"
#include "platform/type_registry.h"

class ArrowDirection : public eng::Component {
    ENG_COMPONENT(ArrowDirection)
  public:
    bool right = false, left = false, up = false;
};
