#pragma once
// A blinking picture: switches between two sprites for as long as it is enabled.
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"

class Toggle_Sprite : public eng::Component {
    ENG_COMPONENT(Toggle_Sprite)
  public:
    /// Its routines' names: registered under these and started through them.
    struct Routines {
        static constexpr std::string_view ToggleSprites = "ToggleSprites";
    };
    std::vector<std::string> spritesToToggle; ///< [0] normal picture, [1] alternate
    float onOffAfterTime = 1;                 ///< seconds between switches
    bool onOffRandomly = false;               ///< draw onOffAfterTime on every enable
    float minRange = 1, maxRange = 3;         ///< range of that draw

    void onEnable() override;
    /// The switching loop; runs until the object is deactivated.
    eng::Routine ToggleSprites();

  private:
    const std::string& sprite(size_t index) const;
};
