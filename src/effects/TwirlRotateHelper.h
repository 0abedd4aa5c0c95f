#pragma once
// Rotates its own object by the scene's parameters when the scene starts, and again on demand.
#include <string>

#include "eng/core/component.h"
#include "eng/core/math.h"
#include "eng/core/tween/tween_args.h"
#include "eng/core/type_registry.h"

class TwirlRotateHelper : public eng::Component {
    ENG_COMPONENT(TwirlRotateHelper)
  public:
    enum class Kind { RotateTo = 0, RotateFrom = 1, RotateBy = 2, shakeRot = 3 };

    std::string EaseType = "linear";
    eng::LoopType loopType = eng::LoopType::none;
    Kind toTransform = Kind::RotateTo;
    eng::Vec3 EndingRotation; ///< degrees
    float time = 1;           ///< seconds
    float delay = 0;          ///< seconds
    float speed = 0;          ///< RotateBy only

    void start() override;
    /// Plays the tween again (buttons, animation events).
    void StartAgain();
    void PlayTween();
};
