#include "interaction/ColliderScr2.h"

#include <string>

#include "core/GameManager.h"
#include "core/PositionScr.h"
#include "economy/CoinHandler.h"
#include "interaction/Drag1.h"
#include "platform/audio_source.h"
#include "platform/log.h"
#include "platform/sprite_renderer.h"
#include "platform/tap_button.h"
#include "platform/text_mesh.h"
#include "platform/tween/tween_engine.h"
#include "platform/world.h"
#include "scenes/drying/HaningMiniGame.h"
#include "scenes/final/LastScene.h"
#include "scenes/wash/WashSupport.h"

using namespace washsupport;

namespace {
constexpr const char* kToCollect = "ObjectsToCollect";
constexpr int kFinalScene = 6;
constexpr int kItemsPerStage = 3;
constexpr int kStages = 4;

void scaleXY(eng::Object& o, float s) {
    eng::tweens().scaleTo(o, eng::TweenArgs::toXY(s, s).withTime(0.1f).withEase("linear"));
}

} // namespace

void ColliderScr2::onTriggerEnter(eng::Collider& other) {
    startRoutine(ContactWalk(eng::ObjRef(other.object())), kContactWalk);
}

eng::Routine ColliderScr2::ContactWalk(eng::ObjRef other) {
    co_await Catch(other);
    if (object().name() == "Destroy1" && other->name() == "colly1") RemoveFinishedPiece(*other);
    // The end of a piece entering the view brings the next piece in behind it.
    if (object().name() == "Colly2" && other->name() == "collX") HaningMiniGame::SpawnPiece();
    co_await LastChance(other);
    co_await TurnLost(other);

    co_await FinalSceneMatch(other);
}

// An item brought to the basket slot of its name is caught.
eng::Routine ColliderScr2::Catch(eng::ObjRef other) {
    eng::Object& me = object();
    if (me.name() != other->name() || eng::activeSceneIndex() != 4) co_return;

    SetCollider(*other, false);
    other->get<eng::SpriteRenderer>().setEnabled(false);
    me.get<eng::SpriteRenderer>().setEnabled(true);
    CoinHandler& coins = *CoinHandler::Instance;
    CoinHandler::CoinNum1 = 1;
    coins.startRoutine(coins.InstantiateCoin(me), "InstantiateCoin");

    auto& gm = GameManager::Instance();
    gm.NumOfCoins += 1;
    auto& game = eng::find("MiniGame").get<HaningMiniGame>();
    std::string count = std::to_string(gm.NumOfCoins);
    game.nc->get<eng::TextMesh>().text = count;
    game.totalScore->get<eng::TextMesh>().text = count;
    Play("dc");
    if (gm.NumOfCoins - gm.coinsCtr == 10) {
        gm.coinsCtr = gm.NumOfCoins;
        HaningMiniGame::speed += 1;
    }
    if (HaningMiniGame::flg && gm.NumOfCoins >= HaningMiniGame::winCatches())
        game.startRoutine(HaningMiniGame::kTurnWon);
    co_await eng::wait(0.1f);
}

// A piece whose end has passed the last marker is gone.
void ColliderScr2::RemoveFinishedPiece(eng::Object& other) {
    eng::destroy(*other.parent());
}

// An item near the end pulses twice: it can still be caught.
eng::Routine ColliderScr2::LastChance(eng::ObjRef other) {
    if (object().name() != "LastChance" || other->tag() != kToCollect) co_return;
    for (int i = 0; i < 2; ++i) {
        scaleXY(*other, 1.2f);
        co_await eng::wait(0.1f);
        scaleXY(*other, 1);
        co_await eng::wait(0.1f);
    }
}

// An item that reaches the end loses the turn: the line stops and nothing can be caught.
eng::Routine ColliderScr2::TurnLost(eng::ObjRef other) {
    eng::Object& me = object();
    // A turn already won (or lost) stays so.
    if (me.name() != "GameEnd" || other->tag() != kToCollect || !HaningMiniGame::flg) co_return;

    me.get<eng::AudioSource>().play();
    eng::Object& missed = eng::find("missed");
    MoveLocal(missed, missed.get<PositionScr>().targetPosition, 1, "easeInOutBounce");
    auto& game = eng::find("MiniGame").get<HaningMiniGame>();
    game.EndTurn();
    co_await eng::wait(1);
    // OK tapped early has moved on already: the mask would bring the start button back.
    if (game.awaitingOk()) game.mask1->setActive(true);
    eng::log::info("Game Over!");
}

// A final-scene item dropped on the slot of its own name fills it; the first of a stage pays a
// coin, the third grows the next stage in, the last stage's third opens the reward.
eng::Routine ColliderScr2::FinalSceneMatch(eng::ObjRef other) {
    eng::Object& me = object();
    if (me.name() != other->name() || eng::activeSceneIndex() != kFinalScene) co_return;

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

ENG_REGISTER(ColliderScr2) {}
