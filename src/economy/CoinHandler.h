#pragma once
// The coins of a scene: the flying coin that carries each earned coin to the coin bar, the
// rain of level-complete coins on the reward screen, the earn pop-up and the secondary shop.
#include <string_view>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/routine.h"
#include "eng/core/text_mesh.h"
#include "eng/core/type_registry.h"

class CoinHandler : public eng::Component {
    ENG_COMPONENT(CoinHandler)
  public:
    /// Its routines' names: registered under these and started through them.
    struct Routines {
        static constexpr std::string_view ShowLevelCompleteCoin = "ShowLevelCompleteCoin";
        static constexpr std::string_view AddCoinEffectInCoinPopUp = "AddCoinEffectInCoinPopUp";
        static constexpr std::string_view InstantiateCoin = "InstantiateCoin";
    };
    /// The handler of the current scene (the last one to start); null once its scene is gone.
    static eng::CompRef<CoinHandler> Instance;
    /// Coins the next flying coin adds to the total; read when it reaches the bar.
    static int CoinNum1;

    eng::ObjRef _CoinPrefeb;              ///< flying coin template (with a SpriteRenderer)
    eng::ObjRef _LevelCompleteCoinPrefeb; ///< level-complete coin template (with CoinMethod)
    eng::ObjRef _CoinBar;                 ///< flying coins jump to its world position
    std::vector<eng::ObjRef> _LevelCompleteCoinPos;                  ///< landing slots of the rain
    std::vector<int> _PositionIndexHolder = std::vector<int>(10, 0); ///< slot indices, shuffled
    eng::ObjRef _LevelCompleteParent;
    eng::ObjRef _levelEarnPopUp;
    eng::ObjRef _EarnCoinText; ///< the pop-up's counter (TextMesh)
    eng::ObjRef _NextBtn;
    eng::ObjRef shop2;

    void start() override;

    /// The flying coin from `_CoinPos` to the bar; start it on this component:
    /// `h.startRoutine(h.InstantiateCoin(obj), CoinHandler::Routines::InstantiateCoin)`.
    eng::Routine InstantiateCoin(eng::Object& _CoinPos);
    /// Drops 5 to 7 level-complete coins onto shuffled slots.
    eng::Routine ShowLevelCompleteCoin();
    /// Shuffles `Num` in place with the engine's random source.
    static void Reshuffle(std::vector<int>& Num);
    /// One level-complete coin was tapped at `_Pos`.
    void GenerateCoin(eng::Object& _Pos);
    /// Sets CoinNum1 to `x` and sends a flying coin from `_Pos`.
    void CoinsAdd(eng::Object& _Pos, int x);

    // Entry points for the scene's controls.
    void CoinsCollected();
    void OnClickNextBtn();
    void OpenShop2();
    /// Places a pop-up at the centre of the view, wherever the camera and the bar have moved.
    static void CenterOnView(eng::Object& popUp);
    void CloseShop2();
    /// Hides the current scene's coin shop and the scenes page that opens beside it, where open.
    static void HideShopPages();
    void EarnCoinPopUp();
    /// The earn pop-up's count up to `_AddCoin`.
    eng::Routine AddCoinEffectInCoinPopUp(int _AddCoin);

    // Kept by the handler itself (registered so checks can read them); scenes leave them alone.
    int _CoinRange = 0; ///< coins of the current rain (5 to 7)
    int _CountStar = 0; ///< level-complete coins tapped in this scene
    /// The message "ShowLevelCompleteCoin": starts the rain on this handler.
    void startShowLevelCompleteCoin();
};
