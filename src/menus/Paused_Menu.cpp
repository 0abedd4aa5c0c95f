/*
 * Pauses and resumes play, and leaves the scene through delayed calls. Paused_Fun shows the pop-up
 * and stops time and audio; _delay hides it and sets both running again. Home, back and restart
 * each start two timers at once, a short one for _delay and a longer one for the scene change. The
 * timers call methods by their registered names.
 */
#include "menus/Paused_Menu.h"

#include "ads/AssignAdIds_CB.h"
#include "ads/ClickedDetactorAds.h"
#include "core/SceneIndex.h"
#include "eng/core/log.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"
#include "eng/services/settings_store.h"
#include "menus/MenuControls.h"

namespace {
constexpr float kCloseDelay = 0.2f;
// Must stay longer than kCloseDelay: _delay has to restore time and audio before the scene is
// changed.
constexpr float kSceneChangeDelay = 1.0f;
constexpr float kMorePageDelay = 0.5f;
} // namespace

void Paused_Menu::awake() {
    // The pop-up's sound controls start out matching the sound the player actually hears.
    showSoundControls(eng::Engine::current().listenerVolume() > 0);
}

// Looked up by position on each call, so reordering the children of that object would make this
// pick a different one.
eng::Object& Paused_Menu::popUp() {
    return eng::find("RewardedVideoCaller").child(2);
}

void Paused_Menu::showSoundControls(bool soundIsOn) {
    soundOn->setActive(!soundIsOn);
    soundOff->setActive(soundIsOn);
}

void Paused_Menu::setPauseControlEnabled(bool enabled) {
    pauseBtn->get<ClickedDetactorAds>().setEnabled(enabled);
}

// Every timer runs under the same routine name. Home_Fun, Back_Fun and Restart_Fun need two at a
// time, so an earlier one must not be stopped here.
void Paused_Menu::invokeRealtime(std::string_view method, float seconds) {
    startRoutine(RealtimeCall(method, seconds), kRealtimeCall);
}

// The coroutine keeps only the view, not the characters, so method must point to text that
// outlives the wait, as the constants in Methods do.
eng::Routine Paused_Menu::RealtimeCall(std::string_view method, float seconds) {
    co_await eng::waitRealtime(seconds);
    call(method, {});
}

void Paused_Menu::Paused_Fun() {
    eng::log::info("Paused Fun Activate");
    eng::log::info("move PausePopUp");
    // Keeps the pause control from being used again under the open pop-up; _delay enables it once
    // more.
    setPauseControlEnabled(false);
    popUp().setActive(true);
    eng::setTimeScale(0);
    eng::Engine::current().setAudioPaused(true);
}

void Paused_Menu::PanelOff() {
    eng::log::info("cross button + resume"); // a normal close, not a fault
    invokeRealtime(Methods::_delay, kCloseDelay);
}

// The common end of every pause: PanelOff, Home_Fun, Back_Fun and Restart_Fun all schedule it.
void Paused_Menu::_delay() {
    popUp().setActive(false);
    setPauseControlEnabled(true);
    eng::settings().setInt("pause", 0);
    // Sets normal speed outright; a different time scale in force before the pause is not brought
    // back.
    eng::setTimeScale(1);
    eng::Engine::current().setAudioPaused(false);
}

// Volume, controls and stored setting change together here and in Disable_sounds, so that what is
// heard, shown and remembered agrees.
void Paused_Menu::enable_sounds() {
    eng::Engine::current().setListenerVolume(1);
    showSoundControls(true);
    eng::settings().setInt("sounds", 1);
}

void Paused_Menu::Disable_sounds() {
    eng::Engine::current().setListenerVolume(0);
    showSoundControls(false);
    eng::settings().setInt("sounds", 0);
}

void Paused_Menu::Home_Fun() {
    eng::log::info("Go to the Home Screen (MainMenu)");
    invokeRealtime(Methods::_delay, kCloseDelay);
    invokeRealtime(Methods::gotohome, kSceneChangeDelay);
}

void Paused_Menu::gotohome() {
    eng::loadScene("Scene1");
}

void Paused_Menu::Back_Fun() {
    eng::log::info("Go to the Previous Page ");
    invokeRealtime(Methods::_delay, kCloseDelay);
    invokeRealtime(Methods::myBackBtn, kSceneChangeDelay);
}

void Paused_Menu::myBackBtn() {
    int index = eng::activeSceneIndex();
    // The first scene has nothing before it, and subtracting 1 would ask for index -1. Back_Fun
    // schedules _delay separately, so the pop-up still closes and play goes on in the same scene.
    if (index <= 0) {
        eng::log::warning("MENU: the pause menu's back has no scene before scene " +
                          std::to_string(index));
        return;
    }
    // The scene before the wash is the loading bar, which would only go forward again: the
    // wash's back goes home, and so does its pause menu's.
    eng::loadScene(index == SceneIndex::Wash ? SceneIndex::Home : index - 1);
}

void Paused_Menu::Restart_Fun() {
    eng::log::info("Reload the Current Scene ");
    invokeRealtime(Methods::_delay, kCloseDelay);
    invokeRealtime(Methods::myrestartBtn, kSceneChangeDelay);
}

void Paused_Menu::myrestartBtn() {
    eng::loadScene(eng::activeSceneIndex());
}

void Paused_Menu::GoingToStore() {
    menus::openStoreToRate(AssignAdIds_CB::instance->ratesusAndroid);
}

// Does not schedule _delay, so the pop-up stays open and the game stays paused when the link is
// opened.
void Paused_Menu::More_Page() {
    invokeRealtime(Methods::gotomorepage, kMorePageDelay);
}

void Paused_Menu::gotomorepage() {
    menus::openLink(AssignAdIds_CB::instance->moreGames, "more games");
}

void Paused_Menu::DisableAllButtons() {
    menus::setControlsEnabled(Buttons, false, false);
}

void Paused_Menu::EnableAllButons() {
    menus::setControlsEnabled(Buttons, true, false);
}

// The methods called by timer are registered through the Methods constants, so the name called and
// the name registered cannot drift apart.
ENG_REGISTER(Paused_Menu) {
    t.field("Buttons", &Paused_Menu::Buttons)
        .field("soundOn", &Paused_Menu::soundOn)
        .field("soundOff", &Paused_Menu::soundOff)
        .field("pauseBtn", &Paused_Menu::pauseBtn)
        .method("Paused_Fun", &Paused_Menu::Paused_Fun)
        .method("PanelOff", &Paused_Menu::PanelOff)
        .method(Paused_Menu::Methods::_delay, &Paused_Menu::_delay)
        .method("enable_sounds", &Paused_Menu::enable_sounds)
        .method("Disable_sounds", &Paused_Menu::Disable_sounds)
        .method("Home_Fun", &Paused_Menu::Home_Fun)
        .method(Paused_Menu::Methods::gotohome, &Paused_Menu::gotohome)
        .method("Back_Fun", &Paused_Menu::Back_Fun)
        .method(Paused_Menu::Methods::myBackBtn, &Paused_Menu::myBackBtn)
        .method("Restart_Fun", &Paused_Menu::Restart_Fun)
        .method(Paused_Menu::Methods::myrestartBtn, &Paused_Menu::myrestartBtn)
        .method("GoingToStore", &Paused_Menu::GoingToStore)
        .method("More_Page", &Paused_Menu::More_Page)
        .method(Paused_Menu::Methods::gotomorepage, &Paused_Menu::gotomorepage)
        .method("DisableAllButtons", &Paused_Menu::DisableAllButtons)
        .method("EnableAllButons", &Paused_Menu::EnableAllButons);
}
