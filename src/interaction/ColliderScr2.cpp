#include "interaction/ColliderScr2.h"

#include "core/GameManager.h"
#include "economy/CoinHandler.h"
#include "interaction/Drag1.h"
#include "platform/audio_source.h"
#include "platform/sprite_renderer.h"
#include "platform/tap_button.h"
#include "platform/world.h"
#include "scenes/final/LastScene.h"

namespace {
constexpr int kFinalScene = 6;
constexpr int kItemsPerStage = 3;
constexpr int kStages = 4;

void play(const char* soundObject) {
    eng::find(soundObject).get<eng::AudioSource>().play();
}
} // namespace

void ColliderScr2::onTriggerEnter(eng::Collider& other) {
    startRoutine(ContactWalk(eng::ObjRef(other.object())), kContactWalk);
}

eng::Routine ColliderScr2::ContactWalk(eng::ObjRef other) {
    // The catch mini-game's rules come first, in this order: a caught item, a finished piece
    // removed, the next piece spawned, the last-chance pulse, the lost turn. They belong to
    // the drying scene and go here.

    co_await FinalSceneMatch(other);
}

eng::Routine ColliderScr2::FinalSceneMatch(eng::ObjRef other) {
    eng::Object& me = object();
    if (me.name() != other->name() || eng::activeSceneIndex() != kFinalScene) co_return;

    if (auto* d = me.tryGet<Drag1>()) eng::destroy(*d);
    me.get<eng::BoxCollider>().setEnabled(false);
    other->get<eng::BoxCollider>().setEnabled(false);
    me.get<eng::SpriteRenderer>().setEnabled(false);
    auto& slot = other->get<eng::SpriteRenderer>();
    slot.setEnabled(true);
    slot.color = {1, 1, 1, 1};
    play("cp");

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
        play("vv");
        eng::find("Last").get<LastScene>().rewardObj->setActive(true);
    }
}

ENG_REGISTER(ColliderScr2) {}
