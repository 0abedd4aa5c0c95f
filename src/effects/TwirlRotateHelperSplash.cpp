/*
 * Builds one set of tween arguments from the fields and hands it to the engine as a rotation to or
 * from EndingRotation. It runs at start, and PlayTween is registered by name, so it can be played
 * again.
 */
#include "effects/TwirlRotateHelperSplash.h"

#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"

void TwirlRotateHelperSplash::start() {
    PlayTween();
}

void TwirlRotateHelperSplash::PlayTween() {
    auto args = eng::TweenArgs::to(EndingRotation)
                    .withTime(time)
                    .withEase(EaseType)
                    .withDelay(delay)
                    .withLoop(loopType);
    // A kind other than RotateFrom turns towards EndingRotation.
    if (toTransform == Kind::RotateFrom)
        eng::tweens().rotateFrom(object(), args);
    else
        eng::tweens().rotateTo(object(), args);
}

ENG_REGISTER(TwirlRotateHelperSplash) {
    t.field("EaseType", &TwirlRotateHelperSplash::EaseType)
        .field("loopType", &TwirlRotateHelperSplash::loopType)
        .field("toTransform", &TwirlRotateHelperSplash::toTransform)
        .field("EndingRotation", &TwirlRotateHelperSplash::EndingRotation)
        .field("time", &TwirlRotateHelperSplash::time)
        .field("delay", &TwirlRotateHelperSplash::delay)
        .method("PlayTween", &TwirlRotateHelperSplash::PlayTween);
}
