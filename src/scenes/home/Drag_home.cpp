// Every drag's pick-up click is the shared click group that the home scene's MainScr keeps
// (Drag.h).
#include "interaction/Drag.h"
#include "scenes/home/MainScr.h"

namespace {
void pickUpSound(Drag&) {
    MainScr::ClickSounds();
}

const bool registered = Drag::Register(1, "pick-up click", {.pickedUp = pickUpSound});
} // namespace
