/*
 * Answers a press on an idle control with a fading shake about the z axis. The press sets a
 * countdown, update turns the object while it runs, and its end or a disable restores the saved
 * angle.
 */
#include "effects/NotReadyCue.h"

#include <cmath>

#include "eng/core/tap_button.h"
#include "eng/services/engine.h"

namespace {
constexpr float kShakesPerSecond = 9;
} // namespace

bool NotReadyCue::notReady() const {
    const auto* tap = object().tryGet<eng::TapButton>();
    return !tap || !tap->enabled();
}

void NotReadyCue::onPointerDown() {
    if (!notReady()) return;
    ++nudges;
    // A tap during a shake restarts the time but keeps the saved angle, since the current one is
    // tilted.
    if (left_ <= 0) restZ_ = object().localEuler().z;
    left_ = seconds;
}

void NotReadyCue::update() {
    if (left_ <= 0) return;
    // Real time: the sign shows even while the game stands still.
    left_ -= eng::Engine::current().time().unscaledDeltaTime;
    if (left_ <= 0) {
        rest();
        return;
    }
    const float t = seconds - left_;
    // Halfway through, the swing has shrunk from 7 to 3.5 degrees.
    const float z =
        restZ_ + degrees * (left_ / seconds) * std::sin(t * kShakesPerSecond * 6.2831853f);
    eng::Vec3 e = object().localEuler();
    object().setLocalEuler({e.x, e.y, z});
}

void NotReadyCue::onDisable() {
    if (left_ > 0) rest();
}

void NotReadyCue::rest() {
    left_ = 0;
    eng::Vec3 e = object().localEuler();
    object().setLocalEuler({e.x, e.y, restZ_});
}

ENG_REGISTER(NotReadyCue) {
    t.field("degrees", &NotReadyCue::degrees)
        .field("seconds", &NotReadyCue::seconds)
        .field("nudges", &NotReadyCue::nudges);
}
