#pragma once
// Switches its own object off `endTime` seconds after it was enabled.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class deactivationAfterTime : public eng::Component {
    ENG_COMPONENT(deactivationAfterTime)
  public:
    float endTime = 0; ///< seconds

    void onEnable() override;
    void update() override;

  private:
    float time = 0; ///< seconds since enabled
    bool isStart = false;
};
