// What comes next in the drying scene: a cloth to hang on its place on the line, the catch
// game's start button, and a dry cloth to take down into its basket.
#include "core/GameManager.h"
#include "core/PositionScr.h"
#include "core/SceneIndex.h"
#include "effects/HintHand.h"
#include "interaction/Drag1.h"
#include "scenes/drying/HangScr.h"
#include "scenes/drying/HaningMiniGame.h"

namespace {

// A panel that slides in is away while it rests where it starts.
bool panelAway(const char* name) {
    eng::Object* panel = hint::Named(name);
    auto* places = panel ? panel->tryGet<PositionScr>() : nullptr;
    if (!places) return true;
    eng::Vec3 d = panel->localPosition() - places->initialPosition;
    return d.x * d.x + d.y * d.y < 0.01f;
}

NextMove catchGame(const HaningMiniGame& game) {
    eng::Object* mask = game.mask1.get();
    if (!mask || !mask->activeInHierarchy() || HaningMiniGame::flg) return {};
    if (!panelAway("missed") || !panelAway("PlayAgain")) return {};
    eng::Object* start = mask->tryFind("StartBtn");
    return hint::CanTap(start) ? hint::Tap(*start) : NextMove{};
}

NextMove next() {
    eng::Object* game = hint::Named("MiniGame");
    auto* mini = game ? game->tryGet<HaningMiniGame>() : nullptr;
    if (eng::Object* box = mini ? mini->Box.get() : nullptr; box && box->activeInHierarchy())
        return catchGame(*mini);
    eng::Object* controller = hint::Named("Hang");
    auto* h = controller ? controller->tryGet<HangScr>() : nullptr;
    if (!h) return {};
    bool hanging = GameManager::Instance().fg;
    for (size_t i = 0; i < h->array1.size() && i < h->array2.size(); ++i) {
        eng::Object* slot = h->array1[i].get();
        eng::Object* cloth = h->array2[i].get();
        if (!slot || !cloth) continue;
        if (hanging && hint::CanTouch(cloth)) return hint::Drag(*cloth, *slot);
        if (!hanging && hint::CanTouch(slot) && slot->tryGet<Drag1>())
            return hint::Drag(*slot, *cloth);
    }
    return {};
}

const bool registered = HintHand::Register(SceneIndex::Drying, next);

} // namespace
