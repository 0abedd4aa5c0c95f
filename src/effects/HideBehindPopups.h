#pragma once
// Keeps an interface element out of the way of the scene's pop-ups: interface elements draw
// above every sprite, so a panel of them would show (and take taps) over a pop-up drawn with
// sprites. While any of `popups` is active, `target` is hidden; once they are all closed, it
// shows again (if it was shown before).
#include <vector>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class HideBehindPopups : public eng::Component {
    ENG_COMPONENT(HideBehindPopups)
  public:
    eng::ObjRef target;
    std::vector<eng::ObjRef> popups;

    void update() override;

  private:
    bool hidden_ = false; ///< this component hid the target
};
