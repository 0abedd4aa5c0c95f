/*
 * Works out from the board's position alone, on each update, whether the pop-up counts as shown
 * and how strong its dim is.
 */
#include "effects/SlideInPopUp.h"

#include <algorithm>

#include "core/PositionScr.h"
#include "eng/core/back_key_handler.h"
#include "eng/core/sprite_renderer.h"

namespace {
constexpr const char* kDim = "Dim";
} // namespace

void SlideInPopUp::start() {
    if (eng::Object* dim = object().tryFind(kDim))
        if (auto* r = dim->tryGet<eng::SpriteRenderer>()) dimAlpha_ = r->color.a;
}

void SlideInPopUp::update() {
    eng::Object& me = object();
    const auto& places = me.get<PositionScr>();
    const eng::Vec3 here = me.localPosition();
    const float away = (here - places.initialPosition).length();
    // Up to 0.001 away still counts as home, so rounding left over from a slide does not keep the
    // handler on.
    eng::BackKeyHandler::setShown(me, away > 1e-3f);

    eng::Object* dim = me.tryFind(kDim);
    if (!dim) return;
    if (away <= 1e-3f) {
        // At rest out of view: the dim goes with the board, so it covers nothing.
        dim->setLocalPosition({0, 0, 0});
        return;
    }
    const float span = (places.targetPosition - places.initialPosition).length();
    const float left = (here - places.targetPosition).length();
    // With the places 10 apart and 4 to go, arrived is 0.6; places that coincide give 1 instead of
    // a division by zero.
    const float arrived = span > 0 ? std::clamp(1 - left / span, 0.0f, 1.0f) : 1.0f;
    // The dim moves with its parent, so this offset cancels the way the board still has to go.
    const eng::Vec3 fixed = places.targetPosition - here;
    dim->setLocalPosition({fixed.x, fixed.y, dim->localPosition().z});
    if (auto* r = dim->tryGet<eng::SpriteRenderer>()) r->color.a = dimAlpha_ * arrived;
}

ENG_REGISTER(SlideInPopUp) {}
