#pragma once
// The ironing and folding scene's controller.
#include "platform/component.h"
#include "platform/type_registry.h"

class PressScene : public eng::Component {
    ENG_COMPONENT(PressScene)
  public:
    void start() override;
    /// On to the final scene, through the loading bar.
    void next();
    /// Back to the drying scene, directly.
    void back();
};
