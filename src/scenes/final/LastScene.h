#pragma once
// The final scene's controller.
#include "platform/component.h"
#include "platform/type_registry.h"

class LastScene : public eng::Component {
    ENG_COMPONENT(LastScene)
  public:
    void start() override;
    /// Home again, through the loading bar.
    void next();
    /// Back to the ironing scene, directly.
    void back();
};
