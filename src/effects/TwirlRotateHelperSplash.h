#pragma once
// Rotates its own object to or from the scene's angles once, when the scene starts.
#include <string>

#include "eng/core/component.h"
#include "eng/core/math.h"
#include "eng/core/tween/tween_args.h"
#include "eng/core/type_registry.h"

class TwirlRotateHelperSplash : public eng::Component {
    ENG_COMPONENT(TwirlRotateHelperSplash)
  public:
    enum class Kind { RotateTo = 0, RotateFrom = 1 };

    std::string EaseType = "linear";
    eng::LoopType loopType = eng::LoopType::none;
    Kind toTransform = Kind::RotateTo;
    eng::Vec3 EndingRotation; ///< degrees
    float time = 1;
    float delay = 0;

    void start() override;
    void PlayTween();
};
