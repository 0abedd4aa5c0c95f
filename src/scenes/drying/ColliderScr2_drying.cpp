// The catch game's tests of the contact walk (ColliderScr2.h), in walk order.
#include "interaction/ColliderScr2.h"

#include <string>

#include "core/GameManager.h"
#include "core/PositionScr.h"
#include "core/SceneIndex.h"
#include "economy/CoinHandler.h"
#include "eng/core/audio_source.h"
#include "eng/core/log.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/text_mesh.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"
#include "interaction/Drag1.h"
#include "scenes/drying/HaningMiniGame.h"
#include "scenes/shared/SceneSteps.h"

using namespace scenesteps;

namespace {
constexpr const char* kToCollect = "ObjectsToCollect";

void scaleXY(eng::Object& o, float s) {
    eng::tweens().scaleTo(o, eng::TweenArgs::toXY(s, s).withTime(0.1f).withEase("linear"));
}

// A piece whose end has passed the last marker is gone.
void RemoveFinishedPiece(eng::Object& other) {
    eng::destroy(*other.parent());
}

// The line's upkeep: a piece whose end passed the last marker goes, and the end of a piece
// entering the view brings the next piece in behind it.
eng::Routine LineUpkeep(ColliderScr2& self, eng::ObjRef other) {
    if (self.object().name() == "Destroy1" && other->name() == "colly1")
        RemoveFinishedPiece(*other);
    if (self.object().name() == "Colly2" && other->name() == "collX") HaningMiniGame::SpawnPiece();
    co_return;
}

// An item brought to the basket slot of its name is caught.
eng::Routine Catch(ColliderScr2& self, eng::ObjRef other) {
    eng::Object& me = self.object();
    if (me.name() != other->name() || eng::activeSceneIndex() != SceneIndex::Drying) co_return;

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

// An item near the end pulses twice: it can still be caught.
eng::Routine LastChance(ColliderScr2& self, eng::ObjRef other) {
    if (self.object().name() != "LastChance" || other->tag() != kToCollect) co_return;
    for (int i = 0; i < 2; ++i) {
        scaleXY(*other, 1.2f);
        co_await eng::wait(0.1f);
        scaleXY(*other, 1);
        co_await eng::wait(0.1f);
    }
}

// An item that reaches the end loses the turn: the line stops and nothing can be caught.
eng::Routine TurnLost(ColliderScr2& self, eng::ObjRef other) {
    eng::Object& me = self.object();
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

const bool registered1 = ColliderScr2::Register(1, "Catch", Catch);
const bool registered2 = ColliderScr2::Register(2, "LineUpkeep", LineUpkeep);
const bool registered3 = ColliderScr2::Register(3, "LastChance", LastChance);
const bool registered4 = ColliderScr2::Register(4, "TurnLost", TurnLost);

} // namespace
