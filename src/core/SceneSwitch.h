#pragma once
// A timed start switcher: after `time` seconds its scene gives way to the home scene.
#include <string_view>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class SceneSwitch : public eng::Component {
    ENG_COMPONENT(SceneSwitch)
  public:
    /// Names of its methods that it calls later by name (delayed calls).
    struct Methods {
        static constexpr std::string_view Switch = "Switch";
    };
    int time = 0; ///< seconds before switching

    void start() override;
    /// Loads the home scene.
    void Switch();
};
