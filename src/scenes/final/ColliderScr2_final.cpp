// The final scene's test of the contact walk (ColliderScr2.h).
#include "core/GameManager.h"
#include "core/SceneIndex.h"
#include "economy/CoinHandler.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tap_button.h"
#include "eng/core/world.h"
#include "interaction/ColliderScr2.h"
#include "interaction/Drag1.h"
#include "scenes/final/LastScene.h"
#include "scenes/shared/SceneSteps.h"

using namespace scenesteps;

namespace {
constexpr int kItemsPerStage = 3;
constexpr int kStages = 4;

// A final-scene item dropped on the slot of its own name fills it; the first of a stage pays a
// coin, the third grows the next stage in, the last stage's third opens the reward.
eng::Routine FinalSceneMatch(ColliderScr2& self, eng::ObjRef other) {
    eng::Object& me = self.object();
    if (me.name() != other->name() || eng::activeSceneIndex() != SceneIndex::Final) co_return;

    if (auto* d = me.tryGet<Drag1>()) eng::destroy(*d);
    SetCollider(me, false);
    SetCollider(*other, false);
    me.get<eng::SpriteRenderer>().setEnabled(false);
    auto& slot = other->get<eng::SpriteRenderer>();
    slot.setEnabled(true);
    slot.color = {1, 1, 1, 1};
    Play("cp");

    auto& gm = GameManager::Instance();
    if (gm.ctr % kItemsPerStage == 0) CoinHandler::Instance->CoinsAdd(*other, 1);
    gm.ctr += 1;
    if (gm.ctr != kItemsPerStage) co_return;
    LastScene::x += 1;
    gm.ctr = 0;
    if (LastScene::x <= kStages) {
        eng::find("Last").get<LastScene>().startRoutine(LastScene::kScaleGrid);
    } else {
        eng::find("CoinHandler").child(1).get<eng::TapButton>().setEnabled(false);
        Play("vv");
        // As the controller opens it: the scene's title goes, or it would peek out behind.
        eng::find("Last").get<LastScene>().ActiveNext();
    }
}

const bool registered5 = ColliderScr2::Register(5, "FinalSceneMatch", FinalSceneMatch);

} // namespace
