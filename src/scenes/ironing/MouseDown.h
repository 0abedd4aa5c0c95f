#pragma once
// The press-and-hold half of folding: knows whether a finger is on the cloth and, every frame,
// accepts the cloth's current fold step once the finger is on it and the swipe that the step
// expects has been seen (the swipe half is PindleSwipeDirection4). A drag held on the cloth that
// has gone far enough the arrow's way folds as well, however slowly it moved.
#include <string_view>

#include "core/Notification.h"
#include "eng/core/component.h"
#include "eng/core/math.h"
#include "eng/core/type_registry.h"

class MouseDown : public eng::Component {
    ENG_COMPONENT(MouseDown)
  public:
    Notification ActionDownEvent, ActionMoveEvent, ActionUpEvent; ///< the move one is never raised

    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    void update() override;
    /// The finger has left the cloth.
    void ResetBool();
    /// The method the lift invokes later.
    static constexpr std::string_view kResetBool = "ResetBool";

    /// How far (design pixels) a held drag goes the arrow's way to fold a step.
    static constexpr float kDragFoldDistance = 60;

  private:
    /// Takes the current fold step; `swipe` is the swipe flag it used, if any.
    void acceptStep(bool* swipe, bool& expected);
    /// The step's arrow nods once: the finger went another way.
    void nudgeArrow();

    eng::Vec3 screenPoint;      ///< never set: its z (0) is the pointer's depth
    eng::Vec3 offset;           ///< object minus pointer world point at the press
    eng::Vec2 dragFrom_;        ///< where the held drag's next step is measured from (screen)
    bool foldedByDrag_ = false; ///< this press already folded: its lift's swipe is spent
    bool nudged_ = false;       ///< this press already nodded the arrow
    int spentSwipeFrame_ = -1;  ///< frame of a lift whose swipe must not fold again
};
