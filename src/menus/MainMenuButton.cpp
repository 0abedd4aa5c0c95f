#include "menus/MainMenuButton.h"

#include "ads/AssignAdIds_CB.h"
#include "ads/ClickedDetactorAds.h"
#include "core/ParentChoices.h"
#include "core/SceneIndex.h"
#include "eng/core/log.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"
#include "eng/services/settings_store.h"
#include "menus/MenuControls.h"
#include "menus/ParentalGate.h"
#include "scenes/loading/SplashScr.h"

eng::CompRef<MainMenuButton> MainMenuButton::ins;

void MainMenuButton::awake() {
    ins = this;
    // Kiosk mode has no quit control: the way out is the back key, behind the gate.
    if (parents::choices().kiosk())
        if (eng::Object* exit = object().tryFind("ExitBtn")) exit->setActive(false);
    // A fresh install has no choice stored yet and starts with sound on.
    int sounds = eng::settings().getInt("sounds", 1);
    // Only the two known values are applied: anything else keeps what the scene shows. The
    // switch's next message follows the state, or its first tap would repeat the current one.
    if (sounds == 0) {
        menus::showPicture(*soundBtn, soundOff);
        eng::Engine::current().setListenerVolume(0);
        soundBtn->get<ClickedDetactorAds>().SendMessageToTraget = "Enable_Sound";
    } else if (sounds == 1) {
        menus::showPicture(*soundBtn, soundOn);
        eng::Engine::current().setListenerVolume(1);
        soundBtn->get<ClickedDetactorAds>().SendMessageToTraget = "Disable_Sound";
    }
}

void MainMenuButton::update() {
    if (playPressed_ || !eng::Engine::current().input().backPressed()) return;
    if (ParentalGate::open) return; // the back key closes the gate on top, nothing under it
    auto& s = eng::settings();
    // Until the privacy prompt is accepted the back key does nothing here.
    if (s.getInt("PrivacyPolicy") != 1) return;
    if (parents::choices().kiosk() && !DialgouOpen && !ExistPanel->activeSelf()) {
        // A kiosk (a school's machine) is left only by a grown-up: the gate, then the exit panel.
        if (eng::activeSceneIndex() == SceneIndex::Home)
            ParentalGate::request("leaving the game (kiosk)", [] {
                if (MainMenuButton* m = ins.get()) m->ExitPanelShow();
            });
        return;
    }
    // NOLINTNEXTLINE(bugprone-branch-clone): an open dialog and a second back press close alike
    if (DialgouOpen) {
        s.setInt("escbtn", 0);
        HideAllPanel();
    } else if (eng::activeSceneIndex() != SceneIndex::Home) {
        return;
    } else if (s.getInt("escbtn") == 0) {
        s.setInt("escbtn", 1);
        if (s.getInt("RateUs") != 0)
            ExitPanelShow();
        else
            RateUsShow();
    } else {
        s.setInt("escbtn", 0);
        HideAllPanel();
    }
}

void MainMenuButton::showPanels(bool exitPanel, bool rateUsPanel) {
    // Both panels are set on each call, so opening one closes the other.
    ExistPanel->setActive(exitPanel);
    RateUs->setActive(rateUsPanel);
}

void MainMenuButton::RateUsShow() {
    DialgouOpen = true;
    DisableAllButtons();
    showPanels(false, true);
}

void MainMenuButton::ExitPanelShow() {
    DialgouOpen = true;
    DisableAllButtons();
    showPanels(true, false);
}

void MainMenuButton::HideAllPanel() {
    DialgouOpen = false;
    // A panel closed over the unanswered privacy prompt leaves the menu blocked under it.
    if (eng::settings().getInt("PrivacyPolicy") == 1) EnableAllButons();
    showPanels(false, false);
}

void MainMenuButton::DisableAllButtons() {
    // The last argument includes the tap buttons, and EnableAllButons must pass the same value or
    // they would stay blocked.
    menus::setControlsEnabled(Buttons, false, true);
}

void MainMenuButton::EnableAllButons() {
    menus::setControlsEnabled(Buttons, true, true);
}

void MainMenuButton::ExitApplication() {
    eng::Engine::current().requestQuit();
}

void MainMenuButton::PrivacyPolicy() {
    menus::openLink(AssignAdIds_CB::instance->privacypolicy, "privacy policy");
}

void MainMenuButton::GoingToStore() {
    eng::log::info("Rate us");
    menus::openStoreToRate(AssignAdIds_CB::instance->ratesusAndroid);
}

void MainMenuButton::MoreGames() {
    eng::log::info("More game");
    menus::openLink(AssignAdIds_CB::instance->moreGames, "more games");
}

void MainMenuButton::Disable_Sound() {
    menus::showPicture(*soundBtn, soundOff);
    eng::Engine::current().setListenerVolume(0);
    // The switch sends its stored message on a tap, so the message must name the opposite action
    // of the state just set. Enable_Sound mirrors this, and both save the choice that awake reads.
    soundBtn->get<ClickedDetactorAds>().SendMessageToTraget = "Enable_Sound";
    eng::settings().setInt("sounds", 0);
}

void MainMenuButton::Enable_Sound() {
    menus::showPicture(*soundBtn, soundOn);
    eng::Engine::current().setListenerVolume(1);
    soundBtn->get<ClickedDetactorAds>().SendMessageToTraget = "Disable_Sound";
    eng::settings().setInt("sounds", 1);
}

void MainMenuButton::playgame() {
    eng::log::info("play game");
    playPressed_ = true;
    DisableAllButtons();
    // Through the bar to the wash scene, even when nothing stored a target before.
    SplashScr::SceneNo = SceneIndex::Wash;
    invoke(Methods::loadnextlevel, 1.0f);
}

void MainMenuButton::loadnextlevel() {
    eng::loadScene(SceneIndex::LoadingBar);
}

ENG_REGISTER(MainMenuButton) {
    // The method names are also used as text, for instance "Enable_Sound" in the sound switch's
    // message, so renaming one means changing those strings too.
    t.field("ExistPanel", &MainMenuButton::ExistPanel)
        .field("RateUs", &MainMenuButton::RateUs)
        .field("soundBtn", &MainMenuButton::soundBtn)
        .field("Buttons", &MainMenuButton::Buttons)
        .field("soundOn", &MainMenuButton::soundOn)
        .field("soundOff", &MainMenuButton::soundOff)
        .field("DialgouOpen", &MainMenuButton::DialgouOpen)
        .staticField("ins", &MainMenuButton::ins)
        .method("RateUsShow", &MainMenuButton::RateUsShow)
        .method("ExitPanelShow", &MainMenuButton::ExitPanelShow)
        .method("HideAllPanel", &MainMenuButton::HideAllPanel)
        .method("DisableAllButtons", &MainMenuButton::DisableAllButtons)
        .method("EnableAllButons", &MainMenuButton::EnableAllButons)
        .method("ExitApplication", &MainMenuButton::ExitApplication)
        .method("PrivacyPolicy", &MainMenuButton::PrivacyPolicy)
        .method("GoingToStore", &MainMenuButton::GoingToStore)
        .method("MoreGames", &MainMenuButton::MoreGames)
        .method("Disable_Sound", &MainMenuButton::Disable_Sound)
        .method("Enable_Sound", &MainMenuButton::Enable_Sound)
        .method("playgame", &MainMenuButton::playgame)
        .method(MainMenuButton::Methods::loadnextlevel, &MainMenuButton::loadnextlevel);
}
