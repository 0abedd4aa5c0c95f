/*
 * Slides the pop-up between its two stored places and tells the back-key handling whether it is
 * up. Both slide methods go through Show, which is static so that it can also serve a pop-up given
 * from outside; confirming is passed to the linked controller as a message.
 */
#include "menus/LeaveQuestion.h"

#include "core/PositionScr.h"
#include "eng/core/back_key_handler.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"

// The pop-up must carry a PositionScr, whose places are in local coordinates.
void LeaveQuestion::Show(eng::Object& popUp, bool shown) {
    auto& at = popUp.get<PositionScr>();
    eng::tweens().moveTo(popUp, eng::TweenArgs::to(shown ? at.targetPosition : at.initialPosition)
                                    .withTime(0.5f)
                                    .withEase("spring")
                                    .local());
    // Runs as the half-second slide starts, not when it ends.
    eng::BackKeyHandler::setShown(popUp, shown);
}

void LeaveQuestion::MoveBackPopupDown() {
    Show(object(), true);
}

void LeaveQuestion::MovePopupBack() {
    Show(object(), false);
}

void LeaveQuestion::back() {
    controller->sendMessage("back");
}

ENG_REGISTER(LeaveQuestion) {
    t.field("controller", &LeaveQuestion::controller)
        .method("MoveBackPopupDown", &LeaveQuestion::MoveBackPopupDown)
        .method("MovePopupBack", &LeaveQuestion::MovePopupBack)
        .method("back", &LeaveQuestion::back);
}
