#pragma once
// Makes its object's animator play once per enable: a clip event calling AnimationEnd rewinds
// the clip to its first pose and disables the animator, so the next enable plays it again
// (the basket flashes, the coin dropping into the slot).
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class OneShotAnimation : public eng::Component {
    ENG_COMPONENT(OneShotAnimation)
  public:
    bool hideSpriteAtEnd = false; ///< also switch the object's sprite off when the clip ends

    /// Called by the clip's last event.
    void AnimationEnd();
};
