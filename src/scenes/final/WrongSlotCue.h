#pragma once
// The final scene's wrong place: an item let go over a grown place of another name shows the
// mistake on that place (WrongCue) before it goes back to the mat. On the object that holds the
// items; it listens to the release of each item's Drag1.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class WrongSlotCue : public eng::Component {
    ENG_COMPONENT(WrongSlotCue)
  public:
    eng::ObjRef places; ///< the object whose children are the places ("wardrobe")

    void start() override;
    /// `item` was let go where it is now.
    void Released(eng::Object& item);
};
