/*
 * Runs the turns of the catch game as a small state machine. phase_ goes from Instruction through
 * Running and Over to Choosing, and from there either through Restarting back to Instruction or to
 * Closed. The button handlers test phase_ before they act, so a tap that comes out of turn ends
 * without effect. The statics speed, flg and InstObj are shared: the MoveRope component on a line
 * piece reads the first two each frame, and SpawnPiece copies the third. Enabling the component
 * starts the first turn, which SplashScr2 does once its bar is full.
 */
#include "scenes/drying/HaningMiniGame.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Guard.h"
#include "core/PositionScr.h"
#include "eng/core/audio_source.h"
#include "eng/core/colliders.h"
#include "eng/core/config.h"
#include "eng/core/log.h"
#include "eng/core/particle_system.h"
#include "eng/core/random.h"
#include "eng/core/run_state.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/text_mesh.h"
#include "eng/core/world.h"
#include "scenes/drying/DryingSupport.h"
#include "scenes/drying/HangScr.h"
#include "scenes/drying/SplashScr2.h"
#include "scenes/home/MainScr.h"
#include "scenes/shared/SceneSteps.h"

using namespace dryingsupport;
using scenesteps::MoveLocal;

int HaningMiniGame::bb = 0;
float HaningMiniGame::speed = 2;
bool HaningMiniGame::flg = false;
eng::ObjRef HaningMiniGame::InstObj;

namespace {
constexpr const char* kBounce = "easeInOutBounce";

// The object must carry a PositionScr, which holds both ends of the slide. The slide lasts 1, the
// same time the routines below wait before their next step.
void slideTo(const std::string& name, bool toTarget) {
    eng::Object& o = eng::find(name);
    auto& p = o.get<PositionScr>();
    MoveLocal(o, toTarget ? p.targetPosition : p.initialPosition, 1, kBounce);
}

// For panels a scene may do without: a missing one is skipped and the turn goes on.
void slideToIfPresent(const std::string& name, bool toTarget) {
    if (eng::tryFind(name)) slideTo(name, toTarget);
}

void collidersOff(const std::string& tag) {
    for (eng::Object* o : eng::findAllWithTag(tag))
        if (auto* box = o->tryGet<eng::BoxCollider>()) box->setEnabled(false);
}

void showScore(const HaningMiniGame& game, const std::string& text) {
    game.nc->get<eng::TextMesh>().text = text;
    game.totalScore->get<eng::TextMesh>().text = text;
}
} // namespace

// PlayAgain repeats these resets for later turns, because startCollection itself touches neither
// the coin counters nor flg and speed.
void HaningMiniGame::start() {
    auto& gm = GameManager::Instance();
    gm.NumOfCoins = 0;
    gm.coinsCtr = 0;
    flg = false;
    speed = kStartSpeed;
}

// The coin button switched off here comes back in Back, when the player leaves the game.
void HaningMiniGame::onEnable() {
    Guard(*this, "onEnable", [this] {
        SetCoinButton(false);
        eng::find("splash").get<SplashScr2>().setEnabled(false);
        startCollection();
    });
}

// Entered from onEnable for the first turn and from PlayAgain for later ones. The draw of bb
// settles everything else: with 2, bas2 is shown and bas1 hidden, the pieces are copies of
// ColoredIsnt, the instruction is text2 and the slots of bas2Obj can catch.
void HaningMiniGame::startCollection() {
    phase_ = Phase::Instruction;
    Box->setActive(true);
    bb = eng::random().range(1, 2);
    bool coloured = bb == 2;
    eng::Object& basket = coloured ? *bas2 : *bas1;
    bas2->setActive(coloured);
    bas1->setActive(!coloured);
    // Must be set before SpawnPiece runs below, which copies whatever InstObj holds at that
    // moment.
    InstObj = coloured ? ColoredIsnt : WhiteInst;
    // An earlier turn may have left caught clothes showing in this basket. Only their sprites go;
    // the objects stay active.
    for (auto& slot : basket.child(1).children())
        slot->get<eng::SpriteRenderer>().setEnabled(false);
    eng::find("tex").get<eng::SpriteRenderer>().sprite = coloured ? text2 : text1;
    SpawnPiece();
    // EndTurn switches box colliders off by tag, so this turn's slots are switched on again here.
    for (auto& slot : coloured ? bas2Obj : bas1Obj)
        slot->get<eng::BoxCollider>().setEnabled(true);
    slideTo("tex", true);
    MainScr::moveSounds();
    startRoutine(kEnableMask);
}

// The position is local to "Ropy", so the piece starts at the right place wherever the rope
// stands. PlayAgain relies on that parent too: it clears the line by destroying the children of
// "Ropy".
void HaningMiniGame::SpawnPiece() {
    eng::Object& piece = eng::instantiate(*InstObj, &eng::find("Ropy"));
    piece.setLocalPosition(piece.get<PositionScr>().initialPosition);
}

eng::Routine HaningMiniGame::EnableMask() {
    co_await eng::wait(1);
    // The player may have tapped OK during the wait. MoveRope has then hidden the mask already,
    // and without this check it would come back over the running game.
    if (phase_ == Phase::Instruction) mask1->setActive(true);
}

// The fraction is cut off, so 12.9 asks for 12 catches, and zero or a negative number becomes 1.
int HaningMiniGame::winCatches() {
    return std::max(
        1, static_cast<int>(eng::Config::instance().getNumber("catchGame.winCatches", 20)));
}

// Clearing flg halts the pieces, since MoveRope::update returns at once without it. Phase::Over is
// what lets Missed answer the panel.
void HaningMiniGame::EndTurn() {
    collidersOff("ObjectsToCollect");
    collidersOff("Objects");
    flg = false;
    phase_ = Phase::Over;
}

// The cheer, its confetti, its sound and the score label are each optional; the turn ends and the
// mask comes in without them.
eng::Routine HaningMiniGame::TurnWon() {
    EndTurn();
    eng::Object* panel = eng::tryFind("won");
    if (eng::Object* cheer = panel ? panel->tryFind("Cheer") : nullptr) {
        if (auto* confetti = cheer->tryGet<eng::ParticleSystem>()) confetti->play();
        if (auto* sound = cheer->tryGet<eng::AudioSource>()) sound->play();
    }
    MainScr::apriciationSounds();
    if (eng::Object* score = eng::tryFind("wonScore"))
        score->get<eng::TextMesh>().text = std::to_string(GameManager::Instance().NumOfCoins);
    slideToIfPresent("won", true);
    co_await eng::wait(1);
    // If OK was tapped during the wait, Missed has moved on to Choosing and the mask must stay
    // hidden.
    if (awaitingOk()) mask1->setActive(true);
    eng::log::info("Turn won!");
}

eng::Routine HaningMiniGame::MoveRope() {
    if (phase_ != Phase::Instruction) co_return;
    // Set before the wait, so a second tap on OK finds another phase and ends at once.
    phase_ = Phase::Running;
    mask1->setActive(false);
    slideTo("tex", false);
    MainScr::moveSounds();
    co_await eng::wait(1);
    // The line starts only after the instruction has had its second to slide out.
    flg = true;
    eng::log::info("1234");
}

// Answers the OK of a won turn as well as a lost one, so it sends both panels back. The choice
// panel follows a second later, when they have left.
eng::Routine HaningMiniGame::Missed() {
    if (phase_ != Phase::Over) co_return;
    phase_ = Phase::Choosing;
    mask1->setActive(false);
    slideToIfPresent("missed", false);
    slideToIfPresent("won", false);
    MainScr::moveSounds();
    co_await eng::wait(1);
    slideTo("PlayAgain", true);
    MainScr::moveSounds();
    co_await eng::wait(1);
}

eng::Routine HaningMiniGame::PlayAgain() {
    if (phase_ != Phase::Choosing) co_return;
    // From here on Back returns early, so Done cannot close the game while a new turn is being
    // prepared.
    phase_ = Phase::Restarting;
    slideTo("PlayAgain", false);
    MainScr::moveSounds();
    auto& gm = GameManager::Instance();
    gm.NumOfCoins = 0;
    gm.coinsCtr = 0;
    flg = false;
    speed = kStartSpeed;
    showScore(*this, "00");
    // The old pieces must go before startCollection puts a new one on the line.
    for (auto& piece : eng::find("Ropy").children())
        eng::destroy(*piece);
    co_await eng::wait(1);
    if (phase_ == Phase::Restarting) startCollection();
}

void HaningMiniGame::Back() {
    // Done means nothing once Again was chosen, nor a second time.
    if (phase_ == Phase::Restarting || phase_ == Phase::Closed) return;
    phase_ = Phase::Closed;
    Box->setActive(false);
    ScoreBox->setActive(false);
    for (auto& slot : Hang().array1)
        PlayDrip(slot->child(0));
    eng::find("stageCamera").setLocalPosition(splashPos);
    // Started on HangScr, so the drying runs as a routine of that component and not of this one.
    eng::find("Hang").get<HangScr>().startRoutine(HangScr::kDryCloths);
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
        .routine(HaningMiniGame::kPlayAgain, &HaningMiniGame::PlayAgain)
        .routine(HaningMiniGame::kTurnWon, &HaningMiniGame::TurnWon);
    // The messages share their names with the routines, but reach the start... forms, which launch
    // the routine of that name.
    t.method("startCollection", &HaningMiniGame::startCollection)
        .method("Back", &HaningMiniGame::Back)
        .method(HaningMiniGame::kMoveRope, &HaningMiniGame::startMoveRope)
        .method(HaningMiniGame::kMissed, &HaningMiniGame::startMissed)
        .method(HaningMiniGame::kPlayAgain, &HaningMiniGame::startPlayAgain);
    // Statics outlive the scene, so a new run would otherwise begin with the old speed and a
    // reference to an object of the last run.
    eng::addRunReset([] {
        HaningMiniGame::bb = 0;
        HaningMiniGame::speed = HaningMiniGame::kStartSpeed;
        HaningMiniGame::flg = false;
        HaningMiniGame::InstObj = {};
    });
}
