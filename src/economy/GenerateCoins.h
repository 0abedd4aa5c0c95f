#pragma once
// The wash machine's bubble generator: while active it spawns one bubble every 0.5 s at a
// random point of its polygon collider, as a child of itself.
#include <string_view>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"

class GenerateCoins : public eng::Component {
    ENG_COMPONENT(GenerateCoins)
  public:
    /// Its routines' names: registered under these and started through them.
    struct Routines {
        static constexpr std::string_view moveCoins = "moveCoins";
    };
    std::vector<eng::ObjRef> arr; ///< bubble originals; at least five
    eng::ObjRef ob;               ///< the bubble spawned last

    void onEnable() override;
    /// Bubbles still rising when the machine stops go with it: the next run starts with none.
    void onDisable() override;
    /// One spawn; restarts itself by name every 0.5 s while the object is active.
    eng::Routine moveCoins();

  private:
    std::vector<eng::ObjRef> spawned_;
};
