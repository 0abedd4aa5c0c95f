/*
 * Compares the button's state with the one last shown on each update and recolours the sprite only
 * on a change, working from the colour saved at start.
 */
#include "effects/GreyWhenOff.h"

#include "eng/core/back_key_handler.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tap_button.h"
#include "eng/services/engine.h"

void GreyWhenOff::start() {
    own_ = object().get<eng::SpriteRenderer>().color;
}

bool GreyWhenOff::off() const {
    auto* tap = object().tryGet<eng::TapButton>();
    if (tap && !tap->enabled()) return true;
    const eng::BackKeyHandler* modal = eng::Engine::current().topModal();
    return modal && !modal->lets(object());
}

void GreyWhenOff::update() {
    const bool off = this->off();
    if (off == shownOff_) return;
    shownOff_ = off;
    auto& sprite = object().get<eng::SpriteRenderer>();
    // With the defaults, a colour of (1, 0.5, 0, 1) is drawn as (0.6, 0.3, 0, 0.7).
    sprite.color =
        off ? eng::Color{own_.r * grey, own_.g * grey, own_.b * grey, own_.a * alpha} : own_;
}

ENG_REGISTER(GreyWhenOff) {
    t.field("grey", &GreyWhenOff::grey).field("alpha", &GreyWhenOff::alpha);
}
