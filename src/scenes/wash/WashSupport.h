#pragma once
// What the wash controller's routines and rules share beyond every scene's steps
// (scenes/shared/SceneSteps.h): the numbered pile, basket and bottle names, and checked reads of
// the controller's lists.
#include <string>

#include "eng/core/object.h"

class washScr;

namespace washsupport {

inline std::string PileName(int n) {
    return "RollObj" + std::to_string(n);
}
inline std::string BottleName(int n) {
    return "deg" + std::to_string(n);
}
/// `doneWashing[n]`; throws SceneError when the scene's list is too short.
bool DoneWashing(const washScr& w, int n);
/// `detergents[n]`; throws SceneError when the list is too short or the entry unset.
eng::Object& Detergent(const washScr& w, int n);

} // namespace washsupport
