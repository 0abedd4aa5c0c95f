#pragma once
// The background music object: it survives scene loads, so the music plays on across scenes.
#include "platform/component.h"
#include "platform/type_registry.h"

class BgSoundScript : public eng::Component {
    ENG_COMPONENT(BgSoundScript)
  public:
    void start() override;
};
