#pragma once
// The home scene's menu: the sound switch, the rate-us and exit panels with the back key, the
// store, more-games and privacy links, and the play operation.
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class MainMenuButton : public eng::Component {
    ENG_COMPONENT(MainMenuButton)
  public:
    /// Names of its methods that it calls later by name (delayed calls).
    struct Methods {
        static constexpr std::string_view loadnextlevel = "loadnextlevel";
    };
    /// The menu of the current scene (the last one created); null once its scene is gone.
    static eng::CompRef<MainMenuButton> ins;

    eng::ObjRef ExistPanel;           ///< the exit panel
    eng::ObjRef RateUs;               ///< the rate-us panel
    eng::ObjRef soundBtn;             ///< sprite renderer and ClickedDetactorAds
    std::vector<eng::ObjRef> Buttons; ///< blocked while a panel is open
    std::string soundOn, soundOff;    ///< the sound switch's two sprites
    bool DialgouOpen = false;         ///< a panel is open

    void awake() override;
    void update() override;

    void RateUsShow();
    void ExitPanelShow();
    void HideAllPanel();
    void DisableAllButtons();
    void EnableAllButons();
    void ExitApplication();
    void PrivacyPolicy();
    void GoingToStore();
    void MoreGames();
    void Disable_Sound();
    void Enable_Sound();
    void playgame();
    void loadnextlevel();

  private:
    bool playPressed_ = false; ///< the scene is being left: the back key opens nothing more
    void showPanels(bool exitPanel, bool rateUsPanel);
};
