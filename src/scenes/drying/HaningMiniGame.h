#pragma once
// The catch game between hanging and taking down: each turn is white or coloured clothes; a line
// of clothes moves across the game area and every item the player brings to its basket slot is
// caught (a coin, a point, and every ten catches a faster line). An item that reaches the end
// loses the turn, and a set number of catches (`catchGame.winCatches` of the configuration)
// wins it with a cheer; either way the player plays again or goes back to the drying scene.
// Every turn starts at the first turn's speed.
//
// The panels' buttons act only in the phase they belong to, so a tap during a slide does what
// its button shows, once: OK only on the panel of an ended turn, Again and Done only on the
// choice that follows it.
#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/math.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"

class HaningMiniGame : public eng::Component {
    ENG_COMPONENT(HaningMiniGame)
  public:
    static constexpr const char* kEnableMask = "EnableMask";
    static constexpr const char* kMoveRope = "MoveRope";
    static constexpr const char* kMissed = "Missed";
    static constexpr const char* kPlayAgain = "PlayAgain";
    static constexpr const char* kTurnWon = "TurnWon";
    static constexpr float kStartSpeed = 2;

    /// Where a turn stands; the buttons of the panels check it.
    enum class Phase { Instruction, Running, Over, Choosing, Restarting, Closed };

    static int bb;              ///< kind of this turn: 1 white clothes, 2 coloured clothes
    static float speed;         ///< of the moving line, units per second; 2 at start
    static bool flg;            ///< the line moves
    static eng::ObjRef InstObj; ///< the line piece of this turn's kind

    eng::ObjRef bas1, bas2;                    ///< catch baskets of the white and the coloured turn
    std::vector<eng::ObjRef> bas1Obj, bas2Obj; ///< their catch slots
    eng::ObjRef nc, totalScore;                ///< labels of the catches
    eng::ObjRef Box;                           ///< the game area
    eng::ObjRef ScoreBox;
    std::string text1, text2;           ///< instruction sprites of the white and the coloured turn
    eng::Vec3 splashPos;                ///< camera position of the drying scene
    eng::ObjRef ColoredIsnt, WhiteInst; ///< line pieces of the two kinds (templates)
    eng::ObjRef mask1;                  ///< overlay before a turn starts and after it ends
    eng::ObjRef colly1;
    int time1 = 0;

    void start() override;
    void onEnable() override;

    void startCollection();
    /// A copy of `InstObj` at the start of the line (under "Ropy", at its initialPosition).
    static void SpawnPiece();
    eng::Routine EnableMask();
    eng::Routine MoveRope();
    eng::Routine Missed();
    eng::Routine PlayAgain();
    /// The turn ends well: the line stops, the cheer plays and the "won" panel comes in.
    eng::Routine TurnWon();
    void Back();

    /// Catches that win a turn (the configuration's `catchGame.winCatches`, 20 unless set).
    static int winCatches();
    /// Stops the line for good this turn: nothing left on it can be caught.
    void EndTurn();
    /// The turn has ended and its panel has not been answered yet.
    bool awaitingOk() const { return phase_ == Phase::Over; }
    Phase phase() const { return phase_; }

    // Message forms for the buttons.
    void startMoveRope();
    void startMissed();
    void startPlayAgain();

  private:
    Phase phase_ = Phase::Instruction;
};
