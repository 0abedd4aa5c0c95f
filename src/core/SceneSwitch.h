#pragma once
// A timed start switcher: after `time` seconds its scene gives way to the home scene.
#include "platform/component.h"
#include "platform/type_registry.h"

class SceneSwitch : public eng::Component {
    ENG_COMPONENT(SceneSwitch)
  public:
    int time = 0; ///< seconds before switching

    void start() override;
    /// Loads the home scene.
    void Switch();
};
