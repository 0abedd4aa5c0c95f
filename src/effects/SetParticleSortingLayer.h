#pragma once
// Puts the object's particles on a chosen sorting layer and order when the scene starts.
#include <string>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class SetParticleSortingLayer : public eng::Component {
    ENG_COMPONENT(SetParticleSortingLayer)
  public:
    std::string sortingLayerName; ///< a layer number ("3") or a layer name of the scene's renderers
    int sortOrder = 0;

    void start() override;
};
