/*
 * A tap starts the sound, one hop and a rotation shake together, unless the hop from an earlier
 * tap is still running.
 */
#include "effects/ToyTap.h"

#include "eng/core/audio_source.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"

void ToyTap::PlayToy() {
    eng::TweenEngine& tw = eng::tweens();
    if (hop_ && tw.isJumping(hop_)) return;
    ++plays;
    if (auto* s = object().tryGet<eng::AudioSource>()) s->play();
    // The hop's target is the object's own position, so it lands where it took off.
    hop_ = tw.jump(object(), object().position(), height, 1, time, false, "linear");
    tw.shakeRotation(object(), eng::TweenArgs::to({0, 0, wiggle}).withTime(time));
}

ENG_REGISTER(ToyTap) {
    t.field("height", &ToyTap::height)
        .field("time", &ToyTap::time)
        .field("wiggle", &ToyTap::wiggle)
        .field("plays", &ToyTap::plays)
        .method("PlayToy", &ToyTap::PlayToy);
}
