#pragma once
// Blinking eyes: swaps the object's sprite between open and closed. All blinking stops at the
// next check once any BlinkEyes is disabled (GameManager.Close is shared).
#include <string>
#include <string_view>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class BlinkEyes : public eng::Component {
    ENG_COMPONENT(BlinkEyes)
  public:
    /// Its routines' names: registered under these and started through them.
    struct Routines {
        static constexpr std::string_view Blink = "Blink";
    };
    bool onOffRandomly = false; ///< draw onOffAfterTime from minRange..maxRange when enabled
    std::string open, close;    ///< sprites
    float minRange = 0.2f;
    float maxRange = 0.8f;
    bool OnOffOnClick = false; ///< never blinks by itself
    float onOffAfterTime = 1;  ///< seconds the eyes stay open (plus 0.3)

    void start() override;
    void onEnable() override;
    void onDisable() override;
    eng::Routine Blink();
};
