/*
 * Plays an x and y scale tween when the object is enabled and sets its scale to zero when it is
 * disabled. PlayTween only passes the component's fields on to the static PlayScale, which makes
 * the engine call.
 */
#include "effects/TwirlScaleHelper.h"

#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"

void TwirlScaleHelper::onEnable() {
    PlayTween();
}

void TwirlScaleHelper::onDisable() {
    object().setLocalScale({0, 0, 0});
}

// Reads no member, so another component can use it on its own object. A kind other than ScaleFrom
// scales towards endPoint.
void TwirlScaleHelper::PlayScale(eng::Object& o, Kind kind, eng::Vec3 endPoint, float time,
                                 float delay, const std::string& ease, eng::LoopType loop) {
    // endPoint.z is not read.
    auto args = eng::TweenArgs::toXY(endPoint.x, endPoint.y)
                    .withTime(time)
                    .withEase(ease)
                    .withDelay(delay)
                    .withLoop(loop);
    if (kind == Kind::ScaleFrom)
        eng::tweens().scaleFrom(o, args);
    else
        eng::tweens().scaleTo(o, args);
}

void TwirlScaleHelper::PlayTween() {
    PlayScale(object(), toTransform, EndPoint, time, delay, EaseType, loopType);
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
