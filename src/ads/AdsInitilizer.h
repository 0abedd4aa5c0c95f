#pragma once
// Starts the four ad networks once the device is online: checks one second after the scene
// starts and then every 31 s, and initialises B, D, A and C in that order.
#include "eng/core/component.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"

class AdsInitilizer : public eng::Component {
    ENG_COMPONENT(AdsInitilizer)
  public:
    void start() override;
    eng::Routine InitializeWhenOnline();
};
