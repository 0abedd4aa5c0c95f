#pragma once
// The tap of a rising bubble: a coin bubble ("BubbleCoins") sends a coin to the coin bar and
// pops, a plain one ("Bubble1") only pops.
#include "core/Notification.h"
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class MouseDownCoin : public eng::Component {
    ENG_COMPONENT(MouseDownCoin)
  public:
    Notification ActionDownEvent, ActionMoveEvent, ActionUpEvent;

    void onPointerDown() override;
    void onPointerUp() override;

  private:
    void pop();
};
