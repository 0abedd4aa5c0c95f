/*
 * Runs the drying scene in two phases told apart by GameManager's fg: while it is true cloths go
 * onto the line, and once it is false they come down. DryCloths plays the sun's second pass and
 * then starts AttachDrag1, which switches the phase and makes the line slots draggable. array1
 * holds the slots and array2 the basket cloths, paired by index.
 */
#include "scenes/drying/HangScr.h"

#include "core/GameManager.h"
#include "core/ListEntry.h"
#include "core/SceneIndex.h"
#include "eng/core/animator.h"
#include "eng/core/colliders.h"
#include "eng/core/particle_system.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"
#include "interaction/Drag1.h"
#include "scenes/drying/DryingSupport.h"
#include "scenes/loading/SplashScr.h"
#include "scenes/shared/SceneSteps.h"

using namespace dryingsupport;

void HangScr::start() {
    auto& gm = GameManager::Instance();
    gm.fg = true;
    gm.ctr = 0;
    gm.ctr2 = 0;
    gm.flag = true;
}

void HangScr::StopSound() {
    for (auto* list : {&WrongS, &RightS})
        for (auto& s : *list)
            if (s->isPlaying()) s->stop();
}

eng::Routine HangScr::DryCloths() {
    co_await eng::wait(0.5f);
    // Cleared before the second pass can end, or AnimationEvent::EndAnimation would start the
    // catch game again.
    GameManager::Instance().flag = false;
    eng::Object& sun = eng::find("SUN");
    sun.child(0).get<eng::SpriteRenderer>().setEnabled(true);
    // The first pass's end destroyed the sun's animator; a new one waits for the second pass.
    auto* anim = sun.tryGet<eng::Animator>();
    if (!anim) anim = &sun.add<eng::Animator>();
    anim->setEnabled(false);
    co_await eng::wait(1);

    for (auto& slot : array1) {
        eng::Object& drip = slot->child(0);
        // The routine does not wait for this 3 second shrink: the sun's second pass starts about
        // 2.5 seconds after it begins.
        eng::tweens().scaleTo(drip, eng::TweenArgs::toXY(0, 0).withTime(3).withEase("linear"));
        StopDrip(drip);
    }
    co_await eng::wait(1);

    eng::find("SUN").get<eng::Animator>().setController(sun1);
    co_await eng::wait(1);

    eng::Object& party = eng::find("party");
    party.get<eng::ParticleSystem>().play();
    party.get<eng::AudioSource>().play();
    eng::find("SUN").child(0).get<eng::SpriteRenderer>().setEnabled(false);
    sunP->setActive(false);
    co_await eng::wait(0.5f);

    eng::find("SUN").get<eng::Animator>().setEnabled(true);
    // Not awaited: the slots open one by one while this routine goes on to its last sound.
    eng::find("Hang").get<HangScr>().startRoutine(kAttachDrag1);
    co_await eng::wait(0.2f);
    scenesteps::Play("vv");
}

eng::Routine HangScr::AttachDrag1() {
    // Switched before any slot can be dragged, so a meeting of slot and cloth counts as taking
    // down, not hanging.
    GameManager::Instance().fg = false;
    for (size_t i = 0; i < array1.size(); ++i) {
        array1[i]->add<Drag1>();
        co_await eng::wait(0.1f);
        // ClothHung turned off both colliders of the pair. They come back 0.1 seconds apart per
        // slot, so 18 slots take about 1.8 seconds.
        array1[i]->get<eng::BoxCollider>().setEnabled(true);
        ListEntry(array2, i, "array2")->get<eng::BoxCollider>().setEnabled(true);
    }
    co_await eng::wait(1);
}

void HangScr::next() {
    // The target is set before the loading scene opens; back goes straight to its scene instead.
    SplashScr::SceneNo = SceneIndex::Ironing;
    eng::loadScene(SceneIndex::LoadingBar);
}

void HangScr::back() {
    eng::loadScene(SceneIndex::Wash);
}

ENG_REGISTER(HangScr) {
    t.field("array1", &HangScr::array1)
        .field("array2", &HangScr::array2)
        .field("sun1", &HangScr::sun1)
        .field("splashPos", &HangScr::splashPos)
        .field("rewardObj", &HangScr::rewardObj)
        .field("sunP", &HangScr::sunP)
        .field("WrongS", &HangScr::WrongS)
        .field("RightS", &HangScr::RightS)
        .field("Adcaller1", &HangScr::Adcaller1);
    t.routine(HangScr::kDryCloths, &HangScr::DryCloths)
        .routine(HangScr::kAttachDrag1, &HangScr::AttachDrag1);
    t.method("StopSound", &HangScr::StopSound)
        .method("next", &HangScr::next)
        .method("back", &HangScr::back);
}
