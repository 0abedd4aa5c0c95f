#pragma once
// The pause menu of the play scenes: a pause control opens a pop-up (child 2 of the scene object
// "RewardedVideoCaller") to resume, go home, go back a scene, restart, switch the sound, rate the
// game or open the more-games page.
//
// The component must sit on an object that stays active while the pop-up closes (the template
// puts it on "RewardedVideoCaller" itself): home, back and restart change the scene 1 s after the
// tap, 0.8 s after the pop-up has closed, and delayed calls of an inactive object never run.
//
// While the pop-up is open the game stands still: time scale 0 and every sound paused, the music
// too (as under an ad screen), so nothing is lost behind "Paused". Its own delays are therefore
// counted in real time.
#include <string_view>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"

class Paused_Menu : public eng::Component {
    ENG_COMPONENT(Paused_Menu)
  public:
    /// Names of its methods that it calls later by name (delayed calls).
    struct Methods {
        static constexpr std::string_view _delay = "_delay";
        static constexpr std::string_view gotohome = "gotohome";
        static constexpr std::string_view myBackBtn = "myBackBtn";
        static constexpr std::string_view myrestartBtn = "myrestartBtn";
        static constexpr std::string_view gotomorepage = "gotomorepage";
    };
    /// Name of the routine that makes those calls after a real-time delay.
    static constexpr std::string_view kRealtimeCall = "RealtimeCall";
    std::vector<eng::ObjRef> Buttons; ///< controls to block and unblock
    eng::ObjRef soundOn;              ///< turns sound on; shown while sound is off
    eng::ObjRef soundOff;             ///< turns sound off; shown while sound is on
    eng::ObjRef pauseBtn;             ///< the pause control, with its ClickedDetactorAds

    void awake() override;

    void Paused_Fun();
    void PanelOff();
    void _delay();
    void enable_sounds();
    void Disable_sounds();
    void Home_Fun();
    void gotohome();
    void Back_Fun();
    void myBackBtn();
    void Restart_Fun();
    void myrestartBtn();
    void GoingToStore();
    void More_Page();
    void gotomorepage();
    void DisableAllButtons();
    void EnableAllButons();

  private:
    static eng::Object& popUp();
    /// Calls `method` after `seconds` of real time: game time stands still while paused.
    void invokeRealtime(std::string_view method, float seconds);
    eng::Routine RealtimeCall(std::string_view method, float seconds);
    void showSoundControls(bool soundIsOn);
    void setPauseControlEnabled(bool enabled);
};
