#pragma once
// Scales its own object to or from the scene's size once, when the scene starts.
#include <string>

#include "effects/TwirlScaleHelper.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/tween/tween_args.h"
#include "platform/type_registry.h"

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
