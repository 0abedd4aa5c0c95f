#pragma once
// The background music object: it survives scene loads, so the music plays on across scenes.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class BgSoundScript : public eng::Component {
    ENG_COMPONENT(BgSoundScript)
  public:
    void start() override;
};
