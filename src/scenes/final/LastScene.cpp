#include "scenes/final/LastScene.h"

#include "core/GameManager.h"
#include "platform/world.h"
#include "scenes/loading/SplashScr.h"

void LastScene::start() {
    GameManager::Instance().ctr = 0;
}

void LastScene::next() {
    GameManager::Instance().mybool = true;
    SplashScr::SceneNo = 1;
    eng::loadScene(2);
}

void LastScene::back() {
    eng::loadScene(5);
}

ENG_REGISTER(LastScene) {
    t.method("next", &LastScene::next).method("back", &LastScene::back);
}
