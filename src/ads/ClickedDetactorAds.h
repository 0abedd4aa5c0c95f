#pragma once
// The tap forwarder of menu buttons: a touch that begins on this object's 2D collider (the
// topmost one under the finger) sends the message SendMessageToTraget to TragetObject.
#include <string>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class ClickedDetactorAds : public eng::Component {
    ENG_COMPONENT(ClickedDetactorAds)
  public:
    eng::ObjRef TragetObject;        ///< receives the message; nothing is sent while unset
    std::string SendMessageToTraget; ///< method name; switched at run time by the sound button

    void onEnable() override;
    void update() override;

    /// The object whose 2D collider is topmost where a touch began in this frame, or null when
    /// no touch began. Worked out once per frame, before any detector acts on it, so a button
    /// that closes a panel cannot pass the same touch on to a button the panel covered.
    static eng::Object* touchBeganOn();
};
