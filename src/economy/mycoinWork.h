#pragma once
// A coin lock on an item, remembered by the string stored under the lock's own name.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class mycoinWork : public eng::Component {
    ENG_COMPONENT(mycoinWork)
  public:
    /// The lock that started last; the coin pop-up's buy control acts on it.
    static eng::CompRef<mycoinWork> Instance;

    void awake() override; // the lock check
    void start() override;

    void _clickCoin();
    void BlockPanleActive();
    void _checkMyVal();
    void _enablebtns();
    void _disablebtns();
    /// The coin pop-up's buy control ("shopBtn") after this lock was tapped: the purchase acts
    /// on this lock, then the pop-up slides out.
    void CloseCoinPopUp();
};
