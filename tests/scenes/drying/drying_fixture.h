#pragma once
// The real drying scene in a fresh headless engine per test, with the wash fixture's frame,
// lookup and pointer helpers.
#include <string>

#include "../wash/wash_fixture.h"
#include "platform/scene_loader.h"

namespace dryingtest {

struct DryingFixture : washtest::WashFixture {
    /// Loads scene 4 and runs its first frame.
    void openDrying() {
        engine->scenes().loadSceneNow(4);
        frames(1);
    }
    /// A small scene of its own (with a camera, the coin bar and the sound players) that
    /// counts as build index `index`.
    void showAt(const std::string& objectsJson, int index) {
        std::string json = R"({"name": "Small", "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "pos": [0, 0, -10],
             "components": [{"type": "Camera", "zoom": 100}]},
            {"template": "CoinBar"}, {"template": "SoundPlayers"}, )" +
                           objectsJson + "]}";
        auto& sm = engine->scenes();
        auto scene = eng::buildSceneFromJson(
            json, "small.json",
            [&sm](const std::string& n) -> eng::Object& { return sm.templateNamed(n); });
        scene->buildIndex = index;
        sm.activate(std::move(scene));
        frames(1);
    }
    int wrongSounds() { return played("wrongS1") + played("wrongS2") + played("wrongS3"); }
};

} // namespace dryingtest
