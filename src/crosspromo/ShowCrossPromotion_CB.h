#pragma once
// Shows and hides a cross-promotion object on request; it starts hidden.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class ShowCrossPromotion_CB : public eng::Component {
    ENG_COMPONENT(ShowCrossPromotion_CB)
  public:
    static eng::CompRef<ShowCrossPromotion_CB> instance;
    eng::ObjRef promo;

    void awake() override;
    void onDestroy() override;
    void ShowCrossPromo();
    void HideCrossPromo();
};
