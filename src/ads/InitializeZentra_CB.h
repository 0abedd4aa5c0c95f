#pragma once
// Network D's wrapper (a mediation network): its fifteen event handlers are registered each
// time the component is enabled and removed when it is disabled.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class InitializeZentra_CB : public eng::Component {
    ENG_COMPONENT(InitializeZentra_CB)
  public:
    static eng::CompRef<InitializeZentra_CB> instance;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void Initialize();
    bool HasZentraInter();
    bool HasZentraRewarded();
    void ShowZentraInter();
    void ShowZentraRewarded();
    void LoadZentraInter();
};
