#pragma once
// Scales its own object to or from the scene's size once, when the scene starts.
#include <string>

#include "effects/TwirlScaleHelper.h"
#include "eng/core/component.h"
#include "eng/core/math.h"
#include "eng/core/tween/tween_args.h"
#include "eng/core/type_registry.h"

class TwirlScaleHelperSplash : public eng::Component {
    ENG_COMPONENT(TwirlScaleHelperSplash)
  public:
    using Kind = TwirlScaleHelper::Kind;

    std::string EaseType = "linear";
    eng::LoopType loopType = eng::LoopType::none;
    Kind toTransform = Kind::ScaleTo;
    eng::Vec3 EndPoint; ///< x and y are used; z keeps its value
    float time = 1;
    float delay = 0;

    void start() override;
    void PlayTween();
};
