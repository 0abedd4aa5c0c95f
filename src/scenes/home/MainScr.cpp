/*
 * Plays the home scene's opening as a timed chain of tweens, keeps the baby switching between two
 * moods, and handles the play control and the settings panel. The static sound functions serve
 * other scenes as well, such as the catch game; they find their player object by name. Scene steps
 * and sounds run inside guardQuiet, so one that fails does not stop what comes after it.
 */
#include "scenes/home/MainScr.h"

#include <string>

#include "core/GameManager.h"
#include "core/PositionScr.h"
#include "core/SceneIndex.h"
#include "eng/core/animator.h"
#include "eng/core/assets.h"
#include "eng/core/back_key_handler.h"
#include "eng/core/guard.h"
#include "eng/core/particle_system.h"
#include "eng/core/random.h"
#include "eng/core/run_state.h"
#include "eng/core/tap_button.h"
#include "eng/core/translations.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"
#include "scenes/loading/SplashScr.h"

eng::AudioClip MainScr::audio, MainScr::audio1, MainScr::audio2, MainScr::audio3;

namespace {
// A failing step of the home scene's sequences ends that step only, quietly for the player;
// the sequence goes on.
template <class Fn> void quietStep(const char* place, Fn&& step) {
    eng::guardQuiet(step, [place] { return std::string("MainScr ") + place; });
}

// Loads prefix plus a random number, so "Sound/click" with 3 gives "Sound/click3". Where clip is
// passed, it builds the name instead and prefix serves only the failure text. keep holds on to the
// clip until the group's next sound replaces it.
void playGroup(const char* prefix, int last, const char* player, eng::AudioClip& keep,
               std::string (*clip)(int) = nullptr) {
    eng::guardQuiet(
        [&] {
            int n = eng::random().range(1, last);
            keep = eng::loadClip(clip ? clip(n) : prefix + std::to_string(n));
            auto& source = eng::find(player).get<eng::AudioSource>();
            source.setClip(keep);
            source.play();
        },
        [&] { return std::string("MainScr sound group ") + prefix; });
}

// Spoken praise in the language shown: Sound/<lang>/N, or the English Sound/N where that
// language has no clip of the number.
std::string praiseClip(int n) {
    // With language "de" and n = 7 this gives "Sound/de/7" if that exists as .ogg or .wav, else
    // "Sound/7". The name is returned without an ending, so both are tried.
    const std::string& lang = eng::Translations::instance().language();
    const std::string english = "Sound/" + std::to_string(n);
    if (lang == "en") return english;
    const std::string own = "Sound/" + lang + "/" + std::to_string(n);
    return eng::assetExists(own + ".ogg") || eng::assetExists(own + ".wav") ? own : english;
}

void moveLocal(eng::Object& o, eng::Vec3 to, float time, const char* ease) {
    eng::tweens().moveTo(o, eng::TweenArgs::to(to).withTime(time).withEase(ease).local());
}
} // namespace

void MainScr::start() {
    GameManager::Instance().mybool = false;
    startRoutine(Routines::MoveObjects);
}

// Each stage has its own quietStep, and the waits stand between them, so a failed stage leaves the
// timing of the later ones unchanged. The stages begin at 0, 2, 2.5, 3.5 and 4.5 seconds.
eng::Routine MainScr::MoveObjects() {
    quietStep("MoveObjects (walk in)", [&] {
        moveLocal(*Mom, Mom->get<PositionScr>().targetPosition, 2, "linear");
        moveLocal(*Baby, Baby->get<PositionScr>().targetPosition, 2, "linear");
    });
    co_await eng::wait(2);
    quietStep("MoveObjects (walk ends)", [&] {
        // The walk animators sit at different depths: on Mom's child 1, but on child 1 of Baby's
        // child 0.
        Mom->child(1).get<eng::Animator>().setEnabled(false);
        Baby->child(0).child(1).get<eng::Animator>().setEnabled(false);
    });
    co_await eng::wait(0.5f);
    quietStep("MoveObjects (logo in)", [&] {
        auto& logo = eng::find("logo");
        moveLocal(logo, logo.get<PositionScr>().targetPosition, 1, "easeInOutBack");
        moveSounds();
        // Runs alongside this routine from here on; the logo sequence does not wait for it.
        startRoutine(Routines::BabyExcited);
    });
    co_await eng::wait(1);
    quietStep("MoveObjects (logo bob, play button in)", [&] {
        // Only y is set, so the logo bobs up and down from where it stands. This has to follow the
        // wait, or it would compete with the slide that brings the logo in.
        eng::TweenArgs bob;
        bob.y = 2.44f;
        eng::tweens().moveTo(
            eng::find("logo"),
            bob.withTime(1).withEase("linear").withLoop(eng::LoopType::pingPong).local());
        eng::tweens().scaleTo(eng::find("playbtn"),
                              eng::TweenArgs::toXY(1, 1).withTime(0.5f).withEase("spring"));
        effectSounds();
    });
    co_await eng::wait(1);
    // The button has reached scale 1 by now, as its half-second growth started a second ago, so
    // the pulse runs between 1 and 1.1.
    quietStep("MoveObjects (play button pulse)", [&] {
        eng::tweens().scaleTo(eng::find("playbtn"), eng::TweenArgs::toXY(1.1f, 1.1f)
                                                        .withTime(1)
                                                        .withEase("spring")
                                                        .withLoop(eng::LoopType::loop));
    });
}

// Baby's child 0 is the calm figure and child 1 the excited one; one is hidden before the other is
// shown. The routine starts itself anew at its end, which makes a cycle of 8.5 seconds: 1 calm,
// 2.5 excited, 5 calm.
eng::Routine MainScr::BabyExcited() {
    co_await eng::wait(1);
    quietStep("BabyExcited (excited)", [&] {
        Baby->child(0).setActive(false);
        GameManager::Instance().Close = false;
        Baby->child(1).setActive(true);
    });
    co_await eng::wait(2.5f);
    quietStep("BabyExcited (calm)", [&] {
        Baby->child(1).setActive(false);
        GameManager::Instance().Close = false;
        Baby->child(0).setActive(true);
    });
    co_await eng::wait(5);
    startRoutine(Routines::BabyExcited);
}

// The destination is set first, so it is already in place when the loading panel becomes active.
void MainScr::Play() {
    SplashScr::SceneNo = SceneIndex::Wash;
    loadingPnale->setActive(true);
}

// 1 slides the panel in and 2 slides it out; other values do nothing.
void MainScr::settingPop(int x) {
    if (x != 1 && x != 2) return;
    quietStep("settingPop", [&] {
        auto& setting = eng::find("setting");
        auto& pos = setting.child(0).get<PositionScr>();
        moveLocal(setting.child(0), x == 1 ? pos.targetPosition : pos.initialPosition, 1, "linear");
        moveSounds();
        // Flips the button's number, so that after opening with 1 it holds 2, the value that
        // closes.
        setting.get<eng::TapButton>().itemNumber = x == 1 ? 2 : 1;
        // Keeps the back key handler in step: the panel counts as shown only after a call with 1.
        eng::BackKeyHandler::setShown(setting.child(0), x == 1);
    });
}

void MainScr::apriciationSounds() {
    playGroup("Sound/", 19, "AppSnd", audio, praiseClip);
}
void MainScr::ClickSounds() {
    playGroup("Sound/click", 5, "Sndclick", audio1);
}
void MainScr::effectSounds() {
    playGroup("Sound/effect", 3, "effclick", audio2);
}
void MainScr::moveSounds() {
    playGroup("Sound/move", 10, "moveclick", audio3);
}

void MainScr::taskCompPar() {
    quietStep("taskCompPar", [] {
        auto& player = eng::find("taskCompPar");
        player.get<eng::ParticleSystem>().play();
        player.get<eng::AudioSource>().play();
    });
}

ENG_REGISTER(MainScr) {
    t.field("Mom", &MainScr::Mom)
        .field("Baby", &MainScr::Baby)
        .field("loadingPnale", &MainScr::loadingPnale)
        .routine(MainScr::Routines::MoveObjects, &MainScr::MoveObjects)
        .routine(MainScr::Routines::BabyExcited, &MainScr::BabyExcited)
        .method("Play", &MainScr::Play)
        .method("settingPop", &MainScr::settingPop);
    // Clips belong to the engine that loaded them.
    eng::addRunReset(
        [] { MainScr::audio = MainScr::audio1 = MainScr::audio2 = MainScr::audio3 = {}; });
}
