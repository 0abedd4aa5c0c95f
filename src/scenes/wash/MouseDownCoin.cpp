/*
 * Handles a press or release on a bubble by raising the matching event, and lets the object's tag
 * decide what a press does. Both recognised tags end in pop, which destroys the object, so pop has
 * to stay the last step.
 */
#include "scenes/wash/MouseDownCoin.h"

#include "economy/CoinHandler.h"
#include "eng/core/audio_source.h"
#include "eng/core/particle_system.h"
#include "eng/core/world.h"
#include "scenes/wash/washScr.h"

void MouseDownCoin::onPointerDown() {
    ActionDownEvent.raise();
    const std::string& tag = object().tag();
    if (tag == "BubbleCoins") {
        CoinHandler::CoinNum1 = 1;
        CoinHandler& coins = *CoinHandler::Instance;
        // The coin routine is built from this object, so it is started before pop destroys it.
        coins.startRoutine(coins.InstantiateCoin(object()), CoinHandler::Routines::InstantiateCoin);
        pop();
    } else if (tag == "Bubble1") {
        pop();
    }
}

void MouseDownCoin::onPointerUp() {
    ActionUpEvent.raise();
}

void MouseDownCoin::pop() {
    eng::find("popS").get<eng::AudioSource>().play();
    // Each pop reuses this one child, and copying the local position lines up only while bubble
    // and burst share a parent space.
    eng::Object& burst = eng::find("wash").get<washScr>().CoinsGenerator->child(0);
    burst.setLocalPosition(object().localPosition());
    burst.get<eng::ParticleSystem>().play();
    eng::destroy(object());
}

ENG_REGISTER(MouseDownCoin) {}
