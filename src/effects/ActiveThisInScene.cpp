/*
 * Registers the object reference by name, so scene data can fill it.
 */
#include "effects/ActiveThisInScene.h"

ENG_REGISTER(ActiveThisInScene) {
    t.field("TopGames", &ActiveThisInScene::TopGames);
}
