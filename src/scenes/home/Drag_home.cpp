// Every drag's pick-up click is the shared click group that the home scene's MainScr keeps
// (Drag.h).
#include "interaction/Drag.h"
#include "scenes/home/MainScr.h"

void Drag::pickUpSound() {
    MainScr::ClickSounds();
}
