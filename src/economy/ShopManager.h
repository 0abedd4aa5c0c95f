#pragma once
// The coin total of a scene (the coin bar's counter and the routine that adds to the stored
// total) and what coins buy: 5-coin items through the coin pop-up and the three scene unlocks.
#include <string_view>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/routine.h"
#include "eng/core/text_mesh.h"
#include "eng/core/type_registry.h"
#include "eng/core/ui_image.h"

class ShopManager : public eng::Component {
    ENG_COMPONENT(ShopManager)
  public:
    /// Its routines' names: registered under these and started through them.
    struct Routines {
        static constexpr std::string_view AddCoinEffect = "AddCoinEffect";
    };
    /// The shop manager of the current scene (the last one to start).
    static eng::CompRef<ShopManager> Instance;

    // Objects stand for their components here (the counter's TextMesh, the entries' UIButton
    // and UIText): a reference to a component inside a template copy is not kept by the copy.
    eng::ObjRef _CoinText; ///< coin bar counter (TextMesh); resting scale 0.5
    eng::ObjRef _CoinPopUp;
    eng::ObjRef _ShopPanel;
    eng::ObjRef _LevelUnlockShop;
    std::vector<eng::ObjRef>
        _Buttons; ///< entries 0 and 1 (with UIButton) blocked by the shop panel
    eng::ObjRef _InjectionSceneBtn, _FoodSceneBtn, _DressUpSceneBtn;          ///< UIButton
    eng::ObjRef _InjectionSceneBtnTxt, _FoodSceneBtnTxt, _DressUpSceneBtnTxt; ///< UIText
    eng::ObjRef _UnlockAllSceneBtn;                                           ///< UIButton
    eng::ObjRef _UnlockAllSceneBtnTxt;                                        ///< UIText
    std::vector<eng::ObjRef> _Puppy; ///< item buttons (TapButton) blocked by the unlock panel
    std::vector<int> _puppy_Button = {0, 0, 0}; ///< 1 = the unlock panel disabled that button

    void start() override;

    /// Adds `_AddCoin` to the stored "TotalCoin" (committed at once) and counts the bar up.
    eng::Routine AddCoinEffect(int _AddCoin);
    void AddSimpleCoins(int CoinToAdd);
    /// Grants this scene's earned coins a second time.
    void doubleReward();

    /// Buys one item for 5 coins; too few coins only logs.
    void OnClickBuyWithCoinBtn();
    void ShowCoinPopUp();
    void CloseCoinPopUp();
    void CloseOnCross();
    void BlockPanleDisActive();
    void ShowShopPanel();
    void CloseShopPanel();
    void OpenShop();
    void OnClickShopBtn(int index);
    void OnClickShopCloseBtn();
    void _SetShopPanel();
    void OnClickInjectionShopBtn();
    void OnClickFoodShopBtn();
    void OnClickDressUpShopBtn();
    void PurchaseInjectionScene();
    void PurchaseFoodScene();
    void PurchaseDressUpScene();
    void PurchaseAll();

    // Set by _SetShopPanel when a scene was affordable; never cleared. Not scene data.
    bool _UnlockInjection = false, _UnlockFood = false, _UnlockDress = false;
};
