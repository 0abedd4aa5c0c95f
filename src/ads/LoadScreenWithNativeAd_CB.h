#pragma once
// A loading screen meant for a native ad: it only hides itself when its scene starts.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class LoadScreenWithNativeAd_CB : public eng::Component {
    ENG_COMPONENT(LoadScreenWithNativeAd_CB)
  public:
    void start() override { object().setActive(false); }
};
