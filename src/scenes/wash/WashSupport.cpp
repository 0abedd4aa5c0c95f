/*
 * Thin wrappers that let the wash routines act on scene objects in one line. The tween helpers
 * only start a motion and return, so a caller that needs it finished waits for the same time
 * itself.
 */
#include "scenes/wash/WashSupport.h"

#include "platform/audio_source.h"
#include "platform/colliders.h"
#include "platform/scene_error.h"
#include "platform/tap_button.h"
#include "platform/tween/tween_engine.h"
#include "platform/world.h"
#include "scenes/wash/washScr.h"

namespace washsupport {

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

bool DoneWashing(const washScr& w, int n) {
    // With the default four entries, n from 0 to 3 passes and 4 throws.
    if (n < 0 || static_cast<size_t>(n) >= w.doneWashing.size())
        throw eng::SceneError(w.describe() + ": doneWashing has no entry " + std::to_string(n));
    return w.doneWashing[n];
}

eng::Object& Detergent(const washScr& w, int n) {
    if (n < 0 || static_cast<size_t>(n) >= w.detergents.size())
        throw eng::SceneError(w.describe() + ": detergents has no entry " + std::to_string(n));
    // The check above covers the index alone; an unset entry surfaces when the reference is
    // dereferenced here.
    return *w.detergents[n];
}

} // namespace washsupport
