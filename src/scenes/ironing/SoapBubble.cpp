/*
 * Watches the box collider by polling it every frame and turns each change of its state into a
 * tween, so the code that switches the collider needs no call into the bubble.
 */
#include "scenes/ironing/SoapBubble.h"

#include "eng/core/audio_source.h"
#include "eng/core/colliders.h"
#include "eng/core/particle_system.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"

namespace {
bool collectable(const eng::Object& o) {
    const auto* box = o.tryGet<eng::BoxCollider>();
    return box && box->enabled();
}
} // namespace

void SoapBubble::start() {
    scale_ = object().localScale();
    // scale_ must be read before the next line zeroes it, or the bubble would later grow back to
    // nothing. A bubble whose collider starts off is hidden silently.
    present_ = collectable(object());
    if (!present_) object().setLocalScale({0, 0, 1});
}

void SoapBubble::update() {
    eng::Object& me = object();
    bool now = collectable(me);
    if (now == present_) return;
    present_ = now;
    eng::TweenEngine& tweens = eng::tweens();
    // A change during a running tween, such as within the 0.15 s shrink, would otherwise leave two
    // scale tweens pulling on the bubble.
    tweens.stop(me);
    if (now) {
        tweens.scaleTo(me,
                       eng::TweenArgs::toXY(scale_.x, scale_.y).withTime(0.5f).withEase("spring"));
        return;
    }
    if (auto* burst = me.tryGet<eng::ParticleSystem>()) burst->play();
    if (auto* pop = me.tryGet<eng::AudioSource>()) pop->play();
    tweens.scaleTo(me, eng::TweenArgs::toXY(0, 0).withTime(0.15f).withEase("linear"));
}

ENG_REGISTER(SoapBubble) {}
