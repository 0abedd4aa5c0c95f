#pragma once
// Names a scene object to show in this scene; scenes carry the value, nothing acts on it.
#include "eng/core/component.h"
#include "eng/core/object.h"
#include "eng/core/type_registry.h"

class ActiveThisInScene : public eng::Component {
    ENG_COMPONENT(ActiveThisInScene)
  public:
    eng::ObjRef TopGames;
};
