#pragma once
// The second drag component: the same pick-up, follow and put-back as Drag, with the press and
// release reactions of washed piles, clothes to hang, folded clothes and shelf items, by tag.
#include "core/Notification.h"
#include "eng/core/component.h"
#include "eng/core/math.h"
#include "eng/core/type_registry.h"

class Drag1 : public eng::Component {
    ENG_COMPONENT(Drag1)
  public:
    eng::Vec3 screenPoint; ///< never assigned: its z (0) is the pointer's depth
    eng::Vec3 offset;      ///< object minus pointer world point, taken on press
    Notification ActionDownEvent, ActionMoveEvent, ActionUpEvent;
    eng::ObjRef obj; ///< its sprite shows while a cloth tagged "clothes" is held

    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

  private:
    void setPileSwitches(bool on);
};
