#pragma once
// The spray bottle's mist: shown, with its hiss, exactly while the bottle's spray animation
// runs (the bottle's Animator on the parent is switched on and off by the spraying).
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class SprayMist : public eng::Component {
    ENG_COMPONENT(SprayMist)
  public:
    void start() override;
    void update() override;

  private:
    void show(bool on);
    bool shown_ = true;
};
