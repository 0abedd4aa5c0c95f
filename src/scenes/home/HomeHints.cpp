// What comes next on the home scene: the play control.
#include "core/SceneIndex.h"
#include "effects/HintHand.h"

namespace {

NextMove next() {
    eng::Object* play = hint::Named("playbtn");
    return play ? hint::Tap(*play) : NextMove{};
}

const bool registered = HintHand::Register(SceneIndex::Home, next);

} // namespace
