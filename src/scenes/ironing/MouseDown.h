#pragma once
// The press-and-hold half of folding: knows whether a finger is on the cloth and, every frame,
// accepts the cloth's current fold step once the finger is on it and the swipe that the step
// expects has been seen (the swipe half is PindleSwipeDirection4).
#include <string_view>

#include "core/Notification.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/type_registry.h"

class MouseDown : public eng::Component {
    ENG_COMPONENT(MouseDown)
  public:
    Notification ActionDownEvent, ActionMoveEvent, ActionUpEvent; ///< the move one is never raised

    void onPointerDown() override;
    void onPointerUp() override;
    void update() override;
    /// The finger has left the cloth.
    void ResetBool();
    /// The method the lift invokes later.
    static constexpr std::string_view kResetBool = "ResetBool";

  private:
    eng::Vec3 screenPoint; ///< never set: its z (0) is the pointer's depth
    eng::Vec3 offset;      ///< object minus pointer world point at the press
};
