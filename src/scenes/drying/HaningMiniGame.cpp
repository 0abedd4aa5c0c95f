/*
 * Runs the turns of the catch game through routines and static turn state. startCollection draws
 * the kind into bb, points InstObj at the matching line piece, spawns one and shows mask1 a second
 * later; the MoveRope routine then hides mask1 and sets flg, which lets the MoveRope components
 * move. Missed brings in the replay panel, PlayAgain clears the line and begins a new turn, and
 * Back hands over to HangScr's DryCloths. The statics outlive the component: start puts back speed
 * and flg, the run reset all four.
 */
#include "scenes/drying/HaningMiniGame.h"

#include "core/GameManager.h"
#include "core/PositionScr.h"
#include "platform/colliders.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/run_state.h"
#include "platform/sprite_renderer.h"
#include "platform/text_mesh.h"
#include "platform/world.h"
#include "scenes/drying/DryingSupport.h"
#include "scenes/drying/HangScr.h"
#include "scenes/drying/SplashScr2.h"
#include "scenes/home/MainScr.h"
#include "scenes/wash/WashSupport.h"

using namespace dryingsupport;
using washsupport::MoveLocal;

int HaningMiniGame::bb = 0;
float HaningMiniGame::speed = 2;
bool HaningMiniGame::flg = false;
eng::ObjRef HaningMiniGame::InstObj;

namespace {
constexpr const char* kBounce = "easeInOutBounce";

// Each panel carries both of its places in its own PositionScr, so callers pass just a direction:
// true goes to targetPosition, false back to initialPosition.
void slideTo(const std::string& name, bool toTarget) {
    eng::Object& o = eng::find(name);
    auto& p = o.get<PositionScr>();
    MoveLocal(o, toTarget ? p.targetPosition : p.initialPosition, 1, kBounce);
}

void showScore(const HaningMiniGame& game, const std::string& text) {
    game.nc->get<eng::TextMesh>().text = text;
    game.totalScore->get<eng::TextMesh>().text = text;
}
} // namespace

void HaningMiniGame::start() {
    auto& gm = GameManager::Instance();
    gm.NumOfCoins = 0;
    gm.coinsCtr = 0;
    flg = false;
    speed = 2;
}

void HaningMiniGame::onEnable() {
    Reported(
        [this] {
            SetCoinButton(false);
            // Switches off the SplashScr2 that AnimationEvent::StartMiniGame enabled.
            eng::find("splash").get<SplashScr2>().setEnabled(false);
            startCollection();
        },
        describe() + " onEnable");
}

void HaningMiniGame::startCollection() {
    Box->setActive(true);
    bb = eng::random().range(1, 2);
    // One flag picks the whole set: bb = 2 takes bas2, ColoredIsnt, text2 and bas2Obj, otherwise
    // the white counterparts are used.
    bool coloured = bb == 2;
    eng::Object& basket = coloured ? *bas2 : *bas1;
    bas2->setActive(coloured);
    bas1->setActive(!coloured);
    // Must be set before SpawnPiece, which copies whatever InstObj refers to.
    InstObj = coloured ? ColoredIsnt : WhiteInst;
    // Hides the sprites under the basket's child 1, so nothing an earlier turn left visible there
    // shows in the new one.
    for (auto& slot : basket.child(1).children())
        slot->get<eng::SpriteRenderer>().setEnabled(false);
    eng::find("tex").get<eng::SpriteRenderer>().sprite = coloured ? text2 : text1;
    SpawnPiece();
    for (auto& slot : coloured ? bas2Obj : bas1Obj)
        slot->get<eng::BoxCollider>().setEnabled(true);
    slideTo("tex", true);
    MainScr::moveSounds();
    startRoutine(kEnableMask);
}

void HaningMiniGame::SpawnPiece() {
    eng::Object& piece = eng::instantiate(*InstObj, &eng::find("Ropy"));
    // The position is local to "Ropy" and comes from the copy's own PositionScr, whose
    // targetPosition is where the MoveRope component later takes it.
    piece.setLocalPosition(piece.get<PositionScr>().initialPosition);
}

eng::Routine HaningMiniGame::EnableMask() {
    co_await eng::wait(1);
    mask1->setActive(true);
}

eng::Routine HaningMiniGame::MoveRope() {
    mask1->setActive(false);
    slideTo("tex", false);
    MainScr::moveSounds();
    co_await eng::wait(1);
    // Until now MoveRope::update returned at once, so the piece stood still while the instruction
    // slid away.
    flg = true;
    eng::log::info("1234");
}

eng::Routine HaningMiniGame::Missed() {
    mask1->setActive(false);
    // Sends the "missed" panel back to its initialPosition; the replay panel follows a second
    // later.
    slideTo("missed", false);
    MainScr::moveSounds();
    co_await eng::wait(1);
    slideTo("PlayAgain", true);
    MainScr::moveSounds();
    co_await eng::wait(1);
}

eng::Routine HaningMiniGame::PlayAgain() {
    slideTo("PlayAgain", false);
    MainScr::moveSounds();
    auto& gm = GameManager::Instance();
    gm.NumOfCoins = 0;
    gm.coinsCtr = 0;
    // Stops the line before the reset, and the new turn's piece then waits until the MoveRope
    // routine sets flg again.
    flg = false;
    showScore(*this, "00");
    // destroy removes objects at the end of the frame, so the child list does not change under
    // this loop.
    for (auto& piece : eng::find("Ropy").children())
        eng::destroy(*piece);
    // By the time this wait is over the old pieces are gone, and startCollection spawns into an
    // empty "Ropy".
    co_await eng::wait(1);
    startCollection();
}

void HaningMiniGame::Back() {
    Box->setActive(false);
    ScoreBox->setActive(false);
    // StartMiniGame silenced these sounds; they play again for about 1.5 s, until DryCloths stops
    // them as the shrinking starts.
    for (auto& slot : Hang().array1)
        PlayDrip(slot->child(0));
    // This is the game's own splashPos, the camera's place for the drying scene, not
    // HangScr::splashPos.
    eng::find("stageCamera").setLocalPosition(splashPos);
    eng::find("Hang").get<HangScr>().startRoutine(HangScr::kDryCloths);
    // Undoes the lock that onEnable put on the coin button.
    SetCoinButton(true);
    Hang().Adcaller1->setActive(true);
}

void HaningMiniGame::startMoveRope() {
    startRoutine(kMoveRope);
}

void HaningMiniGame::startMissed() {
    startRoutine(kMissed);
}

void HaningMiniGame::startPlayAgain() {
    // A second tap while the panel slides away would start a second turn over the first.
    if (isRoutineRunning(kPlayAgain)) return;
    startRoutine(kPlayAgain);
}

ENG_REGISTER(HaningMiniGame) {
    t.field("bas1", &HaningMiniGame::bas1)
        .field("bas2", &HaningMiniGame::bas2)
        .field("bas1Obj", &HaningMiniGame::bas1Obj)
        .field("bas2Obj", &HaningMiniGame::bas2Obj)
        .field("nc", &HaningMiniGame::nc)
        .field("totalScore", &HaningMiniGame::totalScore)
        .field("Box", &HaningMiniGame::Box)
        .field("ScoreBox", &HaningMiniGame::ScoreBox)
        .field("text1", &HaningMiniGame::text1)
        .field("text2", &HaningMiniGame::text2)
        .field("splashPos", &HaningMiniGame::splashPos)
        .field("ColoredIsnt", &HaningMiniGame::ColoredIsnt)
        .field("WhiteInst", &HaningMiniGame::WhiteInst)
        .field("mask1", &HaningMiniGame::mask1)
        .field("colly1", &HaningMiniGame::colly1)
        .field("time1", &HaningMiniGame::time1)
        .staticField("bb", &HaningMiniGame::bb)
        .staticField("speed", &HaningMiniGame::speed)
        .staticField("flg", &HaningMiniGame::flg)
        .staticField("InstObj", &HaningMiniGame::InstObj);
    t.routine(HaningMiniGame::kEnableMask, &HaningMiniGame::EnableMask)
        .routine(HaningMiniGame::kMoveRope, &HaningMiniGame::MoveRope)
        .routine(HaningMiniGame::kMissed, &HaningMiniGame::Missed)
        .routine(HaningMiniGame::kPlayAgain, &HaningMiniGame::PlayAgain);
    // Three names are registered both as routine and as method: the message "Missed" calls
    // startMissed, which starts the routine "Missed".
    t.method("startCollection", &HaningMiniGame::startCollection)
        .method("Back", &HaningMiniGame::Back)
        .method(HaningMiniGame::kMoveRope, &HaningMiniGame::startMoveRope)
        .method(HaningMiniGame::kMissed, &HaningMiniGame::startMissed)
        .method(HaningMiniGame::kPlayAgain, &HaningMiniGame::startPlayAgain);
    // Statics keep their values between runs, so each goes back to its initial value here and
    // InstObj lets go of its template.
    eng::addRunReset([] {
        HaningMiniGame::bb = 0;
        HaningMiniGame::speed = 2;
        HaningMiniGame::flg = false;
        HaningMiniGame::InstObj = {};
    });
}
