#pragma once
// The real drying scene in a fresh headless engine per test, on the wash tests' setup.
#include <string>

#include "scenes/wash/wash_fixture.h"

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
        WorldTest::show(lvtest::sceneJson("Small", R"({"template": "CoinBar"},
            {"template": "SoundPlayers"}, )" + objectsJson),
                        index);
        frames(1);
    }
    int wrongSounds() { return played("wrongS1") + played("wrongS2") + played("wrongS3"); }
};

} // namespace dryingtest
