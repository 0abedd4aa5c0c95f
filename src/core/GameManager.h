#pragma once
// The one per-run game state, created on first use and never destroyed.
#include "eng/core/math.h"

class GameManager {
  public:
    /// The shared instance, created with every field false or 0 on first use.
    static GameManager& Instance();

    eng::Vec3 is_old_position;
    bool Close = false;
    bool flag = false;
    bool Done = false;
    bool fg = false;
    int ctr = 0;
    int ctr2 = 0;
    int coinsCtr = 0;
    int NumOfCoins = 0;
    int _TotalEarnCoin = 0;
    int count = 0;
    int NoOfPiles = 0;
    bool FingerOnCloth = false;
    bool swipeRight = false, swipeLeft = false, swipeUp = false;
    bool wrongDet = false;
    bool mybool = false;
    int CoinCounter = 0;
    bool OpenShopfg = false;

    /// Back to a fresh process's values (the driver's `start INDEX`).
    static void ResetForNewRun();

  private:
    GameManager() = default;
};
