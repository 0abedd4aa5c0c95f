#include "effects/BgSoundScript.h"

#include "eng/core/run_state.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"

namespace {
eng::CompRef<BgSoundScript>& kept() {
    static eng::CompRef<BgSoundScript> k;
    return k;
}
} // namespace

void BgSoundScript::start() {
    // Coming back to the scene that holds the music would otherwise start a second copy.
    if (BgSoundScript* live = kept().get(); live && live != this) {
        eng::destroy(object());
        return;
    }
    kept() = this;
    eng::keepAcrossLoads(object());
}

ENG_REGISTER(BgSoundScript) {
    eng::addRunReset([] {
        if (BgSoundScript* live = kept().get()) {
            kept() = {};
            if (eng::Engine::tryCurrent()) eng::destroy(live->object());
        }
    });
}
