/*
 * Play finds the object to shake and adds the component there on first use; later cues reuse it.
 * begin saves the colours and the z angle, update wobbles while left_ counts down, and restore
 * puts both back. left_ above zero means there is something to restore.
 */
#include "effects/WrongCue.h"

#include <cmath>

#include "eng/core/world.h"

namespace {

constexpr eng::Color kRed{1, 0.4f, 0.4f, 1};
constexpr float kShakeDegrees = 9;
constexpr float kWobblesPerSecond = 7;

// The search starts at o itself; null when nothing up to the root has a sprite renderer.
eng::Object* drawn(eng::Object& o) {
    for (eng::Object* p = &o; p; p = p->parent())
        if (p->tryGet<eng::SpriteRenderer>()) return p;
    return nullptr;
}

} // namespace

void WrongCue::Play(eng::Object& target) {
    eng::Object* shown = drawn(target);
    if (!shown) return;
    auto* cue = shown->tryGet<WrongCue>();
    if (!cue) cue = &shown->add<WrongCue>();
    // Beginning again in mid-cue would save the red colours and the tilted angle as the ones to
    // return to.
    if (!cue->playing()) cue->begin();
}

void WrongCue::begin() {
    eng::Object& me = object();
    left_ = kSeconds;
    tinted_.clear();
    auto tint = [&](eng::Object& o) {
        if (auto* r = o.tryGet<eng::SpriteRenderer>()) {
            tinted_.emplace_back(eng::CompRef<eng::SpriteRenderer>(r), r->color);
            r->color = {r->color.r * kRed.r, r->color.g * kRed.g, r->color.b * kRed.b, r->color.a};
        }
    };
    // Deeper descendants are not tinted.
    tint(me);
    for (auto& child : me.children())
        tint(*child);
    restZ_ = me.localEuler().z;
}

void WrongCue::update() {
    if (left_ <= 0) return;
    left_ -= eng::deltaTime();
    if (left_ <= 0) {
        restore();
        return;
    }
    // A wobble that fades out; no random draw, so the game's random sequence stays as it was.
    float t = kSeconds - left_;
    // The swing's limit shrinks with left_: 9 degrees at first, 4.5 halfway through.
    float z =
        restZ_ + kShakeDegrees * (left_ / kSeconds) * std::sin(t * kWobblesPerSecond * 6.2831853f);
    eng::Vec3 e = object().localEuler();
    object().setLocalEuler({e.x, e.y, z});
}

void WrongCue::onDisable() {
    if (left_ > 0) restore();
    left_ = 0;
}

void WrongCue::restore() {
    eng::Vec3 e = object().localEuler();
    object().setLocalEuler({e.x, e.y, restZ_});
    for (auto& [renderer, colour] : tinted_)
        if (auto* r = renderer.get()) r->color = colour;
    tinted_.clear();
}

ENG_REGISTER(WrongCue) {}
