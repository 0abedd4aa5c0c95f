#pragma once
// The washing machine's countdown label: counts whole seconds down from startVal while
// enabled, then shows endVal and stops the machine once.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class TextEnable : public eng::Component {
    ENG_COMPONENT(TextEnable)
  public:
    int startVal = 15;    ///< seconds to count down from
    int endVal = 0;       ///< shown when the count is over
    bool b_start = false; ///< the count is over

    void onEnable() override;
    void update() override;
    /// Shows the end value.
    void showText();

    float remaining() const { return val; }

  private:
    void show(int n);
    float val = 0;        ///< remaining seconds
    int a = 0;            ///< copy of endVal
    float waitingVal = 0; ///< seconds since enabled
    int logged_ = 0;      ///< the whole second last written to the log
};
