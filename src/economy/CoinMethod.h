#pragma once
// The tap of a level-complete coin: its burst, a flying coin, and one tap counted toward the
// reward screen's collect control.
#include <string_view>

#include "eng/core/component.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"

class CoinMethod : public eng::Component {
    ENG_COMPONENT(CoinMethod)
  public:
    /// Its routines' names: registered under these and started through them.
    struct Routines {
        static constexpr std::string_view DestroyCoinAndGenerateSmallOne =
            "DestroyCoinAndGenerateSmallOne";
    };
    /// Bound to the coin's tap button.
    eng::Routine DestroyCoinAndGenerateSmallOne();
    /// The message form the tap button sends: starts the routine once.
    void startDestroyCoinAndGenerateSmallOne();
};
