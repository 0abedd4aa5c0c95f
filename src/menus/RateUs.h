#pragma once
// The periodic rate-us prompt: counts the starts of the scenes that hold it and shows its panel
// on the third and then every second one, until the player has opened the store page.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class RateUs : public eng::Component {
    ENG_COMPONENT(RateUs)
  public:
    /// Starts counted so far; 1 when the program starts, kept across scenes.
    static int counter;

    eng::ObjRef oth; ///< the rate-us panel

    void start() override;
    void HideAllPanel();
    void GoingToStore();
};
