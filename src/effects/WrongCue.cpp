#include "effects/WrongCue.h"

#include "platform/tween/tween_engine.h"
#include "platform/world.h"

namespace {

constexpr eng::Color kRed{1, 0.4f, 0.4f, 1};
constexpr float kShakeDegrees = 9;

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
    tint(me);
    for (auto& child : me.children())
        tint(*child);
    eng::tweens().shakeRotation(me, eng::TweenArgs().withZ(kShakeDegrees).withTime(kSeconds));
}

void WrongCue::update() {
    if (left_ <= 0) return;
    left_ -= eng::deltaTime();
    if (left_ <= 0) restore();
}

void WrongCue::onDisable() {
    if (left_ > 0) restore();
    left_ = 0;
}

void WrongCue::restore() {
    for (auto& [renderer, colour] : tinted_)
        if (auto* r = renderer.get()) r->color = colour;
    tinted_.clear();
}

ENG_REGISTER(WrongCue) {}
