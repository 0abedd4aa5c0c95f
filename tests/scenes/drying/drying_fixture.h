#pragma once
// The real drying scene in a fresh headless engine per test, with the wash fixture's frame,
// lookup and pointer helpers.
#include "../wash/wash_fixture.h"

namespace dryingtest {

struct DryingFixture : washtest::WashFixture {
    /// Loads scene 4 and runs its first frame.
    void openDrying() {
        engine->scenes().loadSceneNow(4);
        frames(1);
    }
    int wrongSounds() { return played("wrongS1") + played("wrongS2") + played("wrongS3"); }
};

} // namespace dryingtest
