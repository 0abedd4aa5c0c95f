#pragma once
// Grows (or shrinks) its own object by the scene's parameters each time it is enabled; when
// disabled it collapses to zero so the next enable grows it again.
#include <string>

#include "eng/core/component.h"
#include "eng/core/math.h"
#include "eng/core/tween/tween_args.h"
#include "eng/core/type_registry.h"

class TwirlScaleHelper : public eng::Component {
    ENG_COMPONENT(TwirlScaleHelper)
  public:
    enum class Kind { ScaleTo = 0, ScaleFrom = 1 };

    std::string EaseType = "linear";
    eng::LoopType loopType = eng::LoopType::none;
    Kind toTransform = Kind::ScaleTo;
    eng::Vec3 EndPoint; ///< x and y are used; z keeps its value
    float time = 1;
    float delay = 0;

    void onEnable() override;
    void onDisable() override;
    void PlayTween();
    /// The scale tween both scale helpers play: from or to EndPoint's x and y.
    static void PlayScale(eng::Object& o, Kind kind, eng::Vec3 endPoint, float time, float delay,
                          const std::string& ease, eng::LoopType loop);
};
