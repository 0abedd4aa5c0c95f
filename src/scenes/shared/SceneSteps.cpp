/*
 * Thin wrappers that look up the needed component at each call and keep no state. The tweens are
 * started and not waited for, so a routine that needs the end of a move or turn must wait out the
 * time itself.
 */
#include "scenes/shared/SceneSteps.h"

#include "eng/core/audio_source.h"
#include "eng/core/colliders.h"
#include "eng/core/tap_button.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"

namespace scenesteps {

// Finds the object by name on each call, so it must exist in the current scene.
void Play(const std::string& soundObject) {
    eng::find(soundObject).get<eng::AudioSource>().play();
}

void MoveLocal(eng::Object& o, eng::Vec3 to, float time, const char* ease) {
    eng::tweens().moveTo(o, eng::TweenArgs::to(to).withTime(time).withEase(ease).local());
}

void RotateZ(eng::Object& o, float z, float time) {
    eng::tweens().rotateTo(o, eng::TweenArgs().withZ(z).withTime(time).withEase("linear"));
}

void SetCollider(eng::Object& o, bool on) {
    o.get<eng::BoxCollider>().setEnabled(on);
}

void SetTap(eng::Object& o, bool on) {
    o.get<eng::TapButton>().setEnabled(on);
}

} // namespace scenesteps
