#include "effects/TwirlScaleHelperSplash.h"

#include "platform/tween/tween_engine.h"
#include "platform/world.h"

void TwirlScaleHelperSplash::start() {
    PlayTween();
}

void TwirlScaleHelperSplash::PlayTween() {
    auto args = eng::TweenArgs::toXY(EndPoint.x, EndPoint.y)
                    .withTime(time)
                    .withEase(EaseType)
                    .withDelay(delay)
                    .withLoop(loopType);
    if (toTransform == Kind::ScaleFrom)
        eng::tweens().scaleFrom(object(), args);
    else
        eng::tweens().scaleTo(object(), args);
}

ENG_REGISTER(TwirlScaleHelperSplash) {
    t.field("EaseType", &TwirlScaleHelperSplash::EaseType)
        .field("loopType", &TwirlScaleHelperSplash::loopType)
        .field("toTransform", &TwirlScaleHelperSplash::toTransform)
        .field("EndPoint", &TwirlScaleHelperSplash::EndPoint)
        .field("time", &TwirlScaleHelperSplash::time)
        .field("delay", &TwirlScaleHelperSplash::delay)
        .method("PlayTween", &TwirlScaleHelperSplash::PlayTween);
}
