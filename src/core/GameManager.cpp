/*
 * Holds the shared GameManager in a function-local slot that ResetForNewRun empties, so a
 * reference from Instance() must not outlive a run reset.
 */
#include "core/GameManager.h"

#include <memory>

namespace {
std::unique_ptr<GameManager>& slot() {
    static std::unique_ptr<GameManager> instance;
    return instance;
}
} // namespace

GameManager& GameManager::Instance() {
    auto& s = slot();
    if (!s) s.reset(new GameManager());
    return *s;
}

void GameManager::ResetForNewRun() {
    slot().reset();
}

#include "eng/core/run_state.h"
static const bool g_registered = (eng::addRunReset(&GameManager::ResetForNewRun), true);
