/*
 * Derives the mist's state from the parent bottle every frame and passes only changes to show(),
 * which switches sprite and sound together.
 */
#include "scenes/ironing/SprayMist.h"

#include "eng/core/animator.h"
#include "eng/core/audio_source.h"
#include "eng/core/sprite_renderer.h"

namespace {
bool spraying(const eng::Object& mist) {
    const eng::Object* bottle = mist.parent();
    // A mist without a parent, or whose parent has no animator, counts as not spraying.
    const auto* anim = bottle ? bottle->tryGet<eng::Animator>() : nullptr;
    return anim && anim->enabled();
}
} // namespace

void SprayMist::start() {
    // Called without comparing, because shown_ starts as true whatever the scene's renderer is set
    // to.
    show(spraying(object()));
}

void SprayMist::update() {
    bool on = spraying(object());
    if (on != shown_) show(on);
}

void SprayMist::show(bool on) {
    shown_ = on;
    object().get<eng::SpriteRenderer>().setEnabled(on);
    if (auto* hiss = object().tryGet<eng::AudioSource>()) on ? hiss->play() : hiss->stop();
}

ENG_REGISTER(SprayMist) {}
