/*
 * Helpers for the drip sounds, the controller and the coin button; the last two are found by name
 * at each call, so no reference outlives a scene load.
 */
#include "scenes/drying/DryingSupport.h"

#include "eng/core/audio_source.h"
#include "eng/core/tap_button.h"
#include "eng/core/world.h"
#include "scenes/drying/HangScr.h"

namespace dryingsupport {

void PlayDrip(eng::Object& drip) {
    if (auto* s = drip.tryGet<eng::AudioSource>()) s->play();
}

void StopDrip(eng::Object& drip) {
    if (auto* s = drip.tryGet<eng::AudioSource>()) s->stop();
}

HangScr& Hang() {
    return eng::find("Hang").get<HangScr>();
}

void SetCoinButton(bool on) {
    eng::find("CoinHandler").child(1).get<eng::TapButton>().setEnabled(on);
}

} // namespace dryingsupport
