#include "scenes/drying/HangScr.h"

#include "core/GameManager.h"
#include "platform/world.h"
#include "scenes/loading/SplashScr.h"

void HangScr::start() {
    auto& gm = GameManager::Instance();
    gm.fg = true;
    gm.ctr = 0;
    gm.ctr2 = 0;
    gm.flag = true;
}

void HangScr::next() {
    SplashScr::SceneNo = 5;
    eng::loadScene(2);
}

void HangScr::back() {
    eng::loadScene(3);
}

ENG_REGISTER(HangScr) {
    t.method("next", &HangScr::next).method("back", &HangScr::back);
}
