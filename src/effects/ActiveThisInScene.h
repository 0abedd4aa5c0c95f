#pragma once
// Names a scene object to show in this scene; scenes carry the value, nothing acts on it.
#include "platform/component.h"
#include "platform/object.h"
#include "platform/type_registry.h"

class ActiveThisInScene : public eng::Component {
    ENG_COMPONENT(ActiveThisInScene)
  public:
    eng::ObjRef TopGames;
};
