#pragma once
// "Leave the laundry?": the question every work scene's back arrow (and the back key) asks before
// leaving throws the scene's work away. It sits on the pop-up (template LeavePopup), slides in and
// out between its PositionScr places, and its yes button sends "back" to the scene's controller.
#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/type_registry.h"

class LeaveQuestion : public eng::Component {
    ENG_COMPONENT(LeaveQuestion)
  public:
    eng::ObjRef controller; ///< the scene controller whose back() leaves

    /// Slides the question in (the back arrow's action).
    void MoveBackPopupDown();
    /// Slides it away again (the no button, and the back key while it is up).
    void MovePopupBack();
    /// Leaves the scene: the controller's back().
    void back();

    /// Shows or hides a leave question pop-up, which also makes it take the back key and keep
    /// the pointer while it is shown.
    static void Show(eng::Object& popUp, bool shown);
};
