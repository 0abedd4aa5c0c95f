#pragma once
// Press and release pictures for a control; scenes carry the values, nothing acts on them.
#include <string>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class ChangeSprite : public eng::Component {
    ENG_COMPONENT(ChangeSprite)
  public:
    std::string MouseDownSpr, MouseUpSpr;
};
