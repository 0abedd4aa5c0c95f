#pragma once
// The sprite toolkit's tap button: on press it sends ActionDown to targetObject; on release
// over the button it sends ActionUp, with itemNumber as argument when it is not 0. Needs a
// collider on its object for hits.
#include <string>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

namespace eng {

class TapButton : public Component {
    ENG_COMPONENT(TapButton)
  public:
    ObjRef targetObject;
    std::string ActionDown, ActionUp;
    int itemNumber = 0;
    void onPointerDown() override;
    void onPointerUp() override;
    /// Sends ActionUp as a completed tap would (the driver's `click`).
    void fireUp();
};

} // namespace eng
