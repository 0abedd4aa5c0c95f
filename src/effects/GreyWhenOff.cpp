#include "effects/GreyWhenOff.h"

#include "platform/sprite_renderer.h"
#include "platform/tap_button.h"

void GreyWhenOff::start() {
    own_ = object().get<eng::SpriteRenderer>().color;
}

void GreyWhenOff::update() {
    auto* tap = object().tryGet<eng::TapButton>();
    bool off = !tap || !tap->enabled();
    if (off == shownOff_) return;
    shownOff_ = off;
    auto& sprite = object().get<eng::SpriteRenderer>();
    sprite.color =
        off ? eng::Color{own_.r * grey, own_.g * grey, own_.b * grey, own_.a * alpha} : own_;
}

ENG_REGISTER(GreyWhenOff) {
    t.field("grey", &GreyWhenOff::grey).field("alpha", &GreyWhenOff::alpha);
}
