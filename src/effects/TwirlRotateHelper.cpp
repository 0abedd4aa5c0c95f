/*
 * Starts one rotation tween on the object, at scene start and again whenever StartAgain or
 * PlayTween is called. The entry points all meet in PlayTween, where toTransform picks the engine
 * call and so decides which of the other fields count.
 */
#include "effects/TwirlRotateHelper.h"

#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"

void TwirlRotateHelper::start() {
    PlayTween();
}

void TwirlRotateHelper::StartAgain() {
    PlayTween();
}

void TwirlRotateHelper::PlayTween() {
    auto& tw = eng::tweens();
    switch (toTransform) {
    case Kind::RotateBy: {
        // Speed alone sets the pace: time and delay do not apply.
        eng::TweenArgs a;
        // Only z is passed on: x and y of EndingRotation have no effect in this case.
        a.z = EndingRotation.z;
        tw.rotateBy(object(), a.withSpeed(speed).withLoop(loopType).withEase(EaseType));
        break;
    }
    case Kind::shakeRot:
        // The amount and the ease are fixed here, so of the fields that shape the tween only time
        // is read.
        tw.shakeRotation(object(),
                         eng::TweenArgs::to({1, 1, 1}).withTime(time).local().withEase("spring"));
        break;
    case Kind::RotateFrom:
        tw.rotateFrom(object(), eng::TweenArgs::to(EndingRotation)
                                    .withTime(time)
                                    .withEase(EaseType)
                                    .withDelay(delay)
                                    .withLoop(loopType));
        break;
    // RotateTo lands here, as would a stored number outside the enum.
    default:
        tw.rotateTo(object(), eng::TweenArgs::to(EndingRotation)
                                  .withTime(time)
                                  .withEase(EaseType)
                                  .withDelay(delay)
                                  .withLoop(loopType));
        break;
    }
}

ENG_REGISTER(TwirlRotateHelper) {
    t.field("EaseType", &TwirlRotateHelper::EaseType)
        .field("loopType", &TwirlRotateHelper::loopType)
        .field("toTransform", &TwirlRotateHelper::toTransform)
        .field("EndingRotation", &TwirlRotateHelper::EndingRotation)
        .field("time", &TwirlRotateHelper::time)
        .field("delay", &TwirlRotateHelper::delay)
        .field("speed", &TwirlRotateHelper::speed)
        .method("StartAgain", &TwirlRotateHelper::StartAgain)
        .method("PlayTween", &TwirlRotateHelper::PlayTween);
}
