#pragma once
// Puts its sprite on one sorting order while enabled and another while disabled.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class ChangeOrder : public eng::Component {
    ENG_COMPONENT(ChangeOrder)
  public:
    int OrderOnDown = 0; ///< while enabled
    int OrderOnUp = 0;   ///< while disabled

    void onEnable() override;
    void onDisable() override;
};
