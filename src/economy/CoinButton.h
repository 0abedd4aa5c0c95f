#pragma once
// A coin lock on an item, remembered by "MyCoinPref" followed by the lock's name.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class CoinButton : public eng::Component {
    ENG_COMPONENT(CoinButton)
  public:
    void awake() override;

    void CheckLevelBtn();
    void CoinClicked();
    void CoinPurchased();
    void ClosePopup();
    void WatchVedioHandle();
};
