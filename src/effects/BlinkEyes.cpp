/*
 * Swaps a sprite between two pictures in a routine that is started on enable and ends itself when
 * it finds the shared Close flag set.
 */
#include "effects/BlinkEyes.h"

#include "core/GameManager.h"
#include "eng/core/guard.h"
#include "eng/core/random.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/world.h"

void BlinkEyes::start() {
    GameManager::Instance().Close = false;
}

void BlinkEyes::onEnable() {
    eng::guardedQuiet(
        [&] {
            // One draw per enable, not per blink: the open time stays the same until the next
            // enable.
            if (onOffRandomly) onOffAfterTime = eng::random().range(minRange, maxRange);
            if (!OnOffOnClick) startRoutine(Routines::Blink);
        },
        describe() + " onEnable");
}

void BlinkEyes::onDisable() {
    GameManager::Instance().Close = true;
}

eng::Routine BlinkEyes::Blink() {
    for (;;) {
        if (auto* sr = object().tryGet<eng::SpriteRenderer>()) {
            // With onOffAfterTime at 1 the eyes are open for 1.3 seconds and closed for 0.3, as
            // the wait further down follows both cases.
            if (sr->sprite != open) {
                sr->sprite = open;
                co_await eng::wait(onOffAfterTime);
            } else {
                sr->sprite = close;
            }
        }
        co_await eng::wait(0.3f);
        if (GameManager::Instance().Close) co_return;
    }
}

ENG_REGISTER(BlinkEyes) {
    t.field("onOffRandomly", &BlinkEyes::onOffRandomly)
        .field("open", &BlinkEyes::open)
        .field("close", &BlinkEyes::close)
        .field("minRange", &BlinkEyes::minRange)
        .field("maxRange", &BlinkEyes::maxRange)
        .field("OnOffOnClick", &BlinkEyes::OnOffOnClick)
        .field("onOffAfterTime", &BlinkEyes::onOffAfterTime)
        .routine(BlinkEyes::Routines::Blink, &BlinkEyes::Blink);
}
