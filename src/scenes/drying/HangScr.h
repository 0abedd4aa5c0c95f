#pragma once
// The drying scene's controller.
#include "platform/component.h"
#include "platform/type_registry.h"

class HangScr : public eng::Component {
    ENG_COMPONENT(HangScr)
  public:
    void start() override;
    /// On to ironing, through the loading bar.
    void next();
    /// Back to the wash scene, directly.
    void back();
};
