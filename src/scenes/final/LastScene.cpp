/*
 * Grows in the slots of the final scene stage by stage and leads on to the reward or another
 * scene. Progress lives in x and GameManager's ctr: FinalSceneMatch counts filled slots in ctr,
 * raises x at the third and starts ScaleGrid here again, or calls ActiveNext once x has passed 4.
 */
#include "scenes/final/LastScene.h"

#include <string>

#include "core/GameManager.h"
#include "core/Guard.h"
#include "core/SceneIndex.h"
#include "eng/core/run_state.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"
#include "scenes/loading/SplashScr.h"

int LastScene::x = 1;

namespace {
constexpr float kSlotScale = 0.3f;
constexpr int kSlotsPerStage = 3;

// A list that is too short or an empty entry throws with its place named: grid2 with two entries
// and i = 2 gives "LastScene.grid2 has no slot 2".
eng::Object& slot(const std::vector<eng::ObjRef>& grid, int i, int stage) {
    if (static_cast<int>(grid.size()) <= i || !grid[i])
        throw eng::SceneError("LastScene.grid" + std::to_string(stage) + " has no slot " +
                              std::to_string(i));
    return *grid[i];
}
} // namespace

// Both counters are reset before the routine starts, because ScaleGrid picks its grid by x.
void LastScene::start() {
    x = 1;
    GameManager::Instance().ctr = 0;
    startRoutine(kScaleGrid);
}

eng::Routine LastScene::ScaleGrid() {
    Guard(*this, "ScaleGrid", [&] {
        const std::vector<eng::ObjRef>* grids[] = {&grid1, &grid2, &grid3, &grid4};
        // Stages count from 1 and the array from 0, hence x - 1 below. This return leaves only the
        // lambda; the wait still follows.
        if (x < 1 || x > 4) return;
        for (int i = 0; i < kSlotsPerStage; ++i)
            eng::tweens().scaleTo(
                slot(*grids[x - 1], i, x),
                eng::TweenArgs::toXY(kSlotScale, kSlotScale).withTime(0.3f).withEase("spring"));
    });
    co_await eng::wait(1);
}

void LastScene::ActiveNext() {
    Guard(*this, "ActiveNext", [&] {
        object().child(0).setActive(false);
        rewardObj->setActive(true);
    });
}

void LastScene::next() {
    GameManager::Instance().mybool = true;
    SplashScr::SceneNo = SceneIndex::Home;
    eng::loadScene(SceneIndex::LoadingBar);
}

void LastScene::back() {
    Guard(*this, "back", [] { eng::loadScene(SceneIndex::Ironing); });
}

ENG_REGISTER(LastScene) {
    t.field("grid1", &LastScene::grid1)
        .field("grid2", &LastScene::grid2)
        .field("grid3", &LastScene::grid3)
        .field("grid4", &LastScene::grid4)
        .field("rewardObj", &LastScene::rewardObj)
        .staticField("x", &LastScene::x)
        .routine(LastScene::kScaleGrid, &LastScene::ScaleGrid)
        .method("ActiveNext", &LastScene::ActiveNext)
        .method("next", &LastScene::next)
        .method("back", &LastScene::back);
    eng::addRunReset([] { LastScene::x = 1; });
}
