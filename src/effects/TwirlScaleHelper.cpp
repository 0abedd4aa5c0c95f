#include "effects/TwirlScaleHelper.h"

#include "platform/tween/tween_engine.h"
#include "platform/world.h"

void TwirlScaleHelper::onEnable() {
    PlayTween();
}

void TwirlScaleHelper::onDisable() {
    object().setLocalScale({0, 0, 0});
}

void TwirlScaleHelper::PlayTween() {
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

ENG_REGISTER(TwirlScaleHelper) {
    t.field("EaseType", &TwirlScaleHelper::EaseType)
        .field("loopType", &TwirlScaleHelper::loopType)
        .field("toTransform", &TwirlScaleHelper::toTransform)
        .field("EndPoint", &TwirlScaleHelper::EndPoint)
        .field("time", &TwirlScaleHelper::time)
        .field("delay", &TwirlScaleHelper::delay)
        .method("PlayTween", &TwirlScaleHelper::PlayTween);
}
