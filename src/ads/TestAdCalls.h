#pragma once
// The developer screen that exercises the ad calls, a score, and a screenshot share.
#include "eng/core/component.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"

class TestAdCalls : public eng::Component {
    ENG_COMPONENT(TestAdCalls)
  public:
    eng::ObjRef RewardedText;    ///< shows the stored "Score"
    int testInt = 0;             ///< not used
    eng::ObjRef promotionObject; ///< hears "ShowCrossPromo"

    void start() override;
    void ShowBanner();
    void ShowPromotion();
    void InterStitial();
    void VideoAd();
    void AddReward();
    void BuyCoins();
    void TakeScreenShotAndShare();
    eng::Routine ShareShot();

  private:
    void showScore();
};
