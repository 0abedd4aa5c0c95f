#pragma once
// Small steps the drying scene and its catch game share: the dripping water's sound, checked
// reads of the controller's lists, the coin button, and the scene handlers that catch failures
// and hand them to the scene helper's report hook.
#include <functional>
#include <string>
#include <vector>

#include "platform/object.h"

class HangScr;

namespace dryingsupport {

/// Plays or stops the sound source of a line slot's dripping water, when it has one.
void PlayDrip(eng::Object& drip);
void StopDrip(eng::Object& drip);
/// Entry i of a list of objects; throws SceneError naming the list when it is too short.
eng::Object& ItemAt(const std::vector<eng::ObjRef>& list, size_t i, const char* field);
/// The drying controller on the object "Hang".
HangScr& Hang();
/// Enables or disables the coin button (child 1 of "CoinHandler").
void SetCoinButton(bool on);
/// Runs `step`; a failure is logged with `trace`, handed to GeneralScript's hook with the tag
/// "EndAnimation" and ends only this step. Returns whether the step finished.
bool Reported(const std::function<void()>& step, const std::string& trace);

} // namespace dryingsupport
