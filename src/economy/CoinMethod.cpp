#include "economy/CoinMethod.h"

#include "economy/CoinHandler.h"
#include "eng/core/audio_source.h"
#include "eng/core/particle_system.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tap_button.h"
#include "eng/core/world.h"

eng::Routine CoinMethod::DestroyCoinAndGenerateSmallOne() {
    eng::Object& coin = object();
    coin.get<eng::SpriteRenderer>().setEnabled(false);
    coin.child(0).get<eng::ParticleSystem>().play();
    coin.child(3).get<eng::ParticleSystem>().play();
    coin.child(2).get<eng::SpriteRenderer>().setEnabled(false);
    coin.child(3).get<eng::AudioSource>().play();
    // One coin is counted once: a second tap during the wait finds the button off.
    coin.get<eng::TapButton>().setEnabled(false);
    co_await eng::wait(0.1f);
    CoinHandler::Instance->GenerateCoin(object());
    co_await eng::wait(1);
    eng::destroy(object());
}

void CoinMethod::startDestroyCoinAndGenerateSmallOne() {
    // The button is already off after the first tap; a message sent by other means must not
    // count the coin twice either.
    if (isRoutineRunning(Routines::DestroyCoinAndGenerateSmallOne)) return;
    startRoutine(DestroyCoinAndGenerateSmallOne(), Routines::DestroyCoinAndGenerateSmallOne);
}

ENG_REGISTER(CoinMethod) {
    t.method(CoinMethod::Routines::DestroyCoinAndGenerateSmallOne,
             &CoinMethod::startDestroyCoinAndGenerateSmallOne)
        .routine(CoinMethod::Routines::DestroyCoinAndGenerateSmallOne,
                 &CoinMethod::DestroyCoinAndGenerateSmallOne);
}
