/*
 * Reacts to the end of animation clips and leads from the sun's first pass into the catch game.
 * EndAnimation makes the immediate changes and starts StartMiniGame, which a second later silences
 * the drips, moves the stage camera to the splash position and enables the splash.
 */
#include "scenes/drying/AnimationEvent.h"

#include "core/GameManager.h"
#include "core/Guard.h"
#include "core/PositionScr.h"
#include "eng/core/animator.h"
#include "eng/core/log.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/world.h"
#include "scenes/drying/DryingSupport.h"
#include "scenes/drying/HangScr.h"
#include "scenes/drying/SplashScr2.h"

using namespace dryingsupport;

void AnimationEvent::EndAnimation() {
    Guard(*this, "EndAnimation", [this] {
        eng::Object& me = object();
        me.get<eng::Animator>().setEnabled(false);
        if (me.name() == "CoinInMac") me.get<eng::SpriteRenderer>().setEnabled(false);
        // flag is true from HangScr::start until DryCloths clears it, so the end of the sun's
        // second pass returns here and opens no second catch game.
        if (me.name() != "SUN" || !GameManager::Instance().flag) return;
        me.setLocalPosition(me.get<PositionScr>().targetPosition);
        eng::destroy(me.get<eng::Animator>());
        me.child(0).get<eng::SpriteRenderer>().setEnabled(true);
        Hang().sunP->setActive(true);
        eng::log::info("Start MiniGame");
        startRoutine(kStartMiniGame);
    });
}

eng::Routine AnimationEvent::StartMiniGame() {
    co_await eng::wait(1);
    Guard(*this, "StartMiniGame", [] {
        HangScr& hang = Hang();
        for (auto& slot : hang.array1)
            StopDrip(slot->child(0));
        eng::find("stageCamera").setLocalPosition(hang.splashPos);
        eng::find("splash").get<SplashScr2>().setEnabled(true);
    });
}

ENG_REGISTER(AnimationEvent) {
    t.method("EndAnimation", &AnimationEvent::EndAnimation)
        .routine(AnimationEvent::kStartMiniGame, &AnimationEvent::StartMiniGame);
}
