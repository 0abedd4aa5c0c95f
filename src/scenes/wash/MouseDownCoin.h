#pragma once
// The tap of a rising bubble: a coin bubble ("BubbleCoins") sends a coin to the coin bar and
// pops, a plain one ("Bubble1") only pops.
#include "core/Notification.h"
#include "platform/component.h"
#include "platform/type_registry.h"

class MouseDownCoin : public eng::Component {
    ENG_COMPONENT(MouseDownCoin)
  public:
    Notification ActionDownEvent, ActionMoveEvent, ActionUpEvent;

    void onPointerDown() override;
    void onPointerUp() override;

  private:
    void pop();
};
