/*
 * Plays one scale tween at start by passing its own fields to TwirlScaleHelper's PlayScale, so a
 * change there affects both helpers. Nothing here resets the scale on disable.
 */
#include "effects/TwirlScaleHelperSplash.h"

void TwirlScaleHelperSplash::start() {
    PlayTween();
}

void TwirlScaleHelperSplash::PlayTween() {
    TwirlScaleHelper::PlayScale(object(), toTransform, EndPoint, time, delay, EaseType, loopType);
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
