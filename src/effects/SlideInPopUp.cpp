#include "effects/SlideInPopUp.h"

#include "core/PositionScr.h"
#include "platform/back_key_handler.h"

void SlideInPopUp::update() {
    eng::Object& me = object();
    const float away = (me.localPosition() - me.get<PositionScr>().initialPosition).length();
    eng::BackKeyHandler::setShown(me, away > 1e-3f);
}

ENG_REGISTER(SlideInPopUp) {}
