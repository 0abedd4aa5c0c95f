#include "core/SceneSwitch.h"

#include "core/SceneIndex.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"
#include "eng/services/settings_store.h"

void SceneSwitch::start() {
    eng::Engine::current().backend().setNeverSleep(true);
    // Sound on for a first launch only: a choice the player made is kept.
    if (!eng::settings().hasKey("sounds")) eng::settings().setInt("sounds", 1);
    invoke(Methods::Switch, static_cast<float>(time));
}

void SceneSwitch::Switch() {
    eng::loadScene(SceneIndex::Home);
}

ENG_REGISTER(SceneSwitch) {
    t.field("time", &SceneSwitch::time).method(SceneSwitch::Methods::Switch, &SceneSwitch::Switch);
}
