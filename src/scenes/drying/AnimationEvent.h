#pragma once
// The animation-end handler that animated objects' clips call: it stops the animator, hides the
// machine's coin at the end of its drop and, at the end of the sun's first pass, opens the catch
// game's loading screen.
#include "eng/core/component.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"

class AnimationEvent : public eng::Component {
    ENG_COMPONENT(AnimationEvent)
  public:
    static constexpr const char* kStartMiniGame = "StartMiniGame";

    /// Called by an animation event at the end of a clip.
    void EndAnimation();
    eng::Routine StartMiniGame();
};
