#pragma once
// The wash scene's controller on the object "wash": the characters' walks, the basket hints,
// the washing machine (doors, detergent box, camera zoom, run, countdown stop) and the coins
// paid into it. The drop-target rules start its routines by name as the player sorts and
// washes.
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/audio_source.h"
#include "eng/core/component.h"
#include "eng/core/math.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"

class washScr : public eng::Component {
    ENG_COMPONENT(washScr)
  public:
    /// Its routines' names: registered under these and started through them.
    struct Routines {
        static constexpr std::string_view MoveCharcters = "MoveCharcters";
        static constexpr std::string_view BabyExcited = "BabyExcited";
        static constexpr std::string_view MoveMommyBack = "MoveMommyBack";
        static constexpr std::string_view ShowBasketsAnim = "ShowBasketsAnim";
        static constexpr std::string_view ActiveMacOpenDoor = "ActiveMacOpenDoor";
        static constexpr std::string_view ActiveMacCloseDoor = "ActiveMacCloseDoor";
        static constexpr std::string_view OpenMachineDoor = "OpenMachineDoor";
        static constexpr std::string_view CloseMachineDoor = "CloseMachineDoor";
        static constexpr std::string_view OpenLiquidBox = "OpenLiquidBox";
        static constexpr std::string_view CloseLiquidBox = "CloseLiquidBox";
        static constexpr std::string_view ZoomInCam = "ZoomInCam";
        static constexpr std::string_view ZoomOutCam = "ZoomOutCam";
        static constexpr std::string_view MacBtnEffect = "MacBtnEffect";
        static constexpr std::string_view StartMachine = "StartMachine";
        static constexpr std::string_view StopMachine = "StopMachine";
        static constexpr std::string_view MoveCoinBubble = "MoveCoinBubble";
        static constexpr std::string_view COinDrag = "COinDrag";
        static constexpr std::string_view OnCoinAnimator = "OnCoinAnimator";
        static constexpr std::string_view CoinHolderEffect = "CoinHolderEffect";
    };
    eng::ObjRef Babyside, BabyFront;
    eng::ObjRef close_D,
        Open_D; ///< machine doors: tap button, box collider, sprite, sound, hint child 0
    eng::ObjRef CoinsGenerator;          ///< active while the machine runs
    eng::ObjRef CountText;               ///< countdown label: text, sound, TextEnable
    std::string openLiqBox, CloseLiqBox; ///< detergent box sprites
    std::vector<eng::ObjRef> detergents; ///< bottles in entries 1 to 3
    eng::ObjRef rewardObj, ShopObj, messedPopup, BackPopup;
    std::vector<bool> doneWashing = std::vector<bool>(4, false); ///< entry n: pile n washed
    std::vector<eng::CompRef<eng::AudioSource>> WrongS;          ///< 3 wrong-basket sounds
    std::vector<eng::CompRef<eng::AudioSource>> RightS;          ///< 2 right-basket sounds
    std::vector<eng::ObjRef> objects;                            ///< the 18 clothes to sort
    bool macbtnAnim = false;
    bool BasketsAnim = false;
    std::string degAnim; ///< controller given back to a bottle after pouring
    eng::ObjRef Adcaller1, Adcaller2;

    void start() override;

    // The sequence.
    eng::Routine MoveCharcters();
    eng::Routine BabyExcited();
    eng::Routine MoveMommyBack();
    eng::Routine ShowBasketsAnim();
    void StopSound();
    void MoveBackPopupDown();
    void MovePopupBack();
    void next();
    void back();

    // The machine.
    eng::Routine ActiveMacOpenDoor();
    eng::Routine ActiveMacCloseDoor();
    eng::Routine OpenMachineDoor();
    eng::Routine CloseMachineDoor();
    eng::Routine OpenLiquidBox();
    eng::Routine CloseLiquidBox();
    eng::Routine ZoomInCam();
    eng::Routine ZoomOutCam();
    eng::Routine MacBtnEffect();
    eng::Routine StartMachine();
    eng::Routine StopMachine();
    void AgainDoWork();

    // The coins paid into the machine.
    eng::Routine MoveCoinBubble();
    eng::Routine COinDrag();
    /// The shine loop of one payment coin; start it as "OnCoinAnimator".
    eng::Routine OnCoinAnimator(eng::ObjRef ob);
    eng::Routine CoinHolderEffect();
    void CoinOnClick();
    void ClosePanel();
    /// Opens the coin shop centred on the view, however the camera is zoomed.
    void ShowShop();
    /// A tap on payment coin `n` (1 to 3): one that cannot be paid opens the shop.
    void CoinTapped(int n);

    bool zoomedIn() const { return zoomed_; }

    /// The next door opening loads a pile (true) rather than unloading a washed one.
    bool flag1 = true;

    // Message forms of the routines that taps start: each starts its routine by name.
    void startOpenMachineDoor() { startRoutine(Routines::OpenMachineDoor); }
    void startCloseMachineDoor() { startRoutine(Routines::CloseMachineDoor); }
    void startOpenLiquidBox() { startRoutine(Routines::OpenLiquidBox); }
    void startCloseLiquidBox() { startRoutine(Routines::CloseLiquidBox); }
    void startStartMachine() { startRoutine(Routines::StartMachine); }
    void startCOinDrag() { startRoutine(Routines::COinDrag); }
    /// Gives the coins their drag back once the total can pay again (a press on a coin).
    void MakeCoinsPayable();
    /// The shine loop of payment coin `coin` (child of "CoinsBubble"), for controls and checks.
    eng::Routine OnCoinAnimatorByIndex(int coin);

  private:
    // Where the zoom started, restored exactly when it ends so cycles never drift.
    struct ScreenFixed {
        eng::ObjRef object;
        eng::Vec3 position, scale;
    };
    bool zoomed_ = false;
    eng::Vec3 savedCameraPos_;
    float savedZoom_ = 100;
    std::vector<ScreenFixed> screenFixed_;
    /// One zoom step: the camera's zoom by `dz` and its height by `dy`, with the screen-fixed
    /// objects moved and scaled so that they stay where they are on screen.
    void zoomStep(float dz, float dy);
};
