#pragma once
// The reward pop-up that ends every work scene: level-complete coins rain in, the collect
// button appears once all are tapped, and the reward panel counts the scene's coins up.
#include <string_view>

#include "eng/core/component.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"

class RewardScr : public eng::Component {
    ENG_COMPONENT(RewardScr)
  public:
    /// Its routines' names: registered under these and started through them.
    struct Routines {
        static constexpr std::string_view MoveCoins = "MoveCoins";
        static constexpr std::string_view showReward = "showReward";
        static constexpr std::string_view AddRewardedText = "AddRewardedText";
    };
    /// The pop-up now open (the last one to start).
    static eng::CompRef<RewardScr> Instance;

    eng::ObjRef CollectGo; ///< collect panel; child 0 is the collect button
    eng::ObjRef RewardGo;  ///< reward panel; child 2 is shown when the count-up ends
    eng::ObjRef text;      ///< number label: TextMesh and AudioSource (the tick)

    void start() override;

    eng::Routine MoveCoins();
    /// Shows the collect button (child 0 of CollectGo).
    void ActiveNext();
    /// Bound to the collect button.
    eng::Routine showReward();
    eng::Routine AddRewardedText();
    /// The message form the collect button sends.
    void startShowReward();
    /// The back key: the pop-up's one way out is on, so it does what the control now shown does
    /// (collect, then go on); while the coins are still to be tapped it does nothing.
    void BackKey();
};
