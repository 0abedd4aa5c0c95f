/*
 * Gives the drying scene's components shared lookups and a guarded way to run a step. Objects are
 * looked up by name on each call and no result is kept, so nothing here refers to an object of a
 * scene that has been left.
 */
#include "scenes/drying/DryingSupport.h"

#include <exception>

#include "core/GeneralScript.h"
#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/scene_error.h"
#include "platform/tap_button.h"
#include "platform/world.h"
#include "scenes/drying/HangScr.h"

namespace dryingsupport {

void PlayDrip(eng::Object& drip) {
    if (auto* s = drip.tryGet<eng::AudioSource>()) s->play();
}

void StopDrip(eng::Object& drip) {
    if (auto* s = drip.tryGet<eng::AudioSource>()) s->stop();
}

eng::Object& ItemAt(const std::vector<eng::ObjRef>& list, size_t i, const char* field) {
    // Two entries and i = 2 give "array2 has no entry 2 (it holds 2)" when field is "array2".
    if (i >= list.size())
        throw eng::SceneError(std::string(field) + " has no entry " + std::to_string(i) +
                              " (it holds " + std::to_string(list.size()) + ")");
    return *list[i];
}

HangScr& Hang() {
    return eng::find("Hang").get<HangScr>();
}

void SetCoinButton(bool on) {
    eng::find("CoinHandler").child(1).get<eng::TapButton>().setEnabled(on);
}

bool Reported(const std::function<void()>& step, const std::string& trace) {
    auto failure = eng::Engine::guardedQuiet(step, trace);
    // A failure becomes a false return, so the caller carries on after the step.
    if (failure) GeneralScript::Report(*failure, "EndAnimation");
    return !failure;
}

} // namespace dryingsupport
