#pragma once
// A control that is not ready yet answers a tap with a small sign rather than nothing: it gives
// a short shake, then rests as before. Not ready means its tap button is switched off (the
// detergent box while the camera zooms in or the soap pours), or it has none at all (a
// stand-in shown, greyed, where a control will come, like the reward's next arrow during its
// count-up). Whoever switches the control needs to know nothing of it.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class NotReadyCue : public eng::Component {
    ENG_COMPONENT(NotReadyCue)
  public:
    float degrees = 7;     ///< how far the shake turns each way at first
    float seconds = 0.35f; ///< how long it lasts
    int nudges = 0;        ///< taps answered so far

    /// The control would not act on a tap now.
    bool notReady() const;

    void onPointerDown() override;
    void update() override;
    void onDisable() override;

  private:
    void rest();

    float left_ = 0;
    float restZ_ = 0;
};
