#pragma once
// Small steps the drying scene and its catch game share: the dripping water's sound, the
// controller and the coin button.

#include "eng/core/object.h"

class HangScr;

namespace dryingsupport {

/// Plays or stops the sound source of a line slot's dripping water, when it has one.
void PlayDrip(eng::Object& drip);
void StopDrip(eng::Object& drip);
/// The drying controller on the object "Hang".
HangScr& Hang();
/// Enables or disables the coin button (child 1 of "CoinHandler").
void SetCoinButton(bool on);

} // namespace dryingsupport
