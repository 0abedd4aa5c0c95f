#include "scenes/ironing/PressScene.h"

#include "core/GameManager.h"
#include "platform/world.h"
#include "scenes/loading/SplashScr.h"

void PressScene::start() {
    auto& gm = GameManager::Instance();
    gm.flag = true;
    gm.CoinCounter = 0;
    gm.coinsCtr = 0;
    gm.ctr = 1;
    gm.ctr2 = 1;
}

void PressScene::next() {
    SplashScr::SceneNo = 6;
    eng::loadScene(2);
}

void PressScene::back() {
    eng::loadScene(4);
}

ENG_REGISTER(PressScene) {
    t.method("next", &PressScene::next).method("back", &PressScene::back);
}
