#pragma once
// Press and release pictures for a control; scenes carry the values, nothing acts on them.
#include <string>

#include "platform/component.h"
#include "platform/type_registry.h"

class ChangeSprite : public eng::Component {
    ENG_COMPONENT(ChangeSprite)
  public:
    std::string MouseDownSpr, MouseUpSpr;
};
