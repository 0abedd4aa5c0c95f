#pragma once
// Small steps the wash controller's routines share: named sounds, local move tweens, the
// numbered pile, basket and bottle names, and checked reads of the controller's lists.
#include <string>

#include "platform/math.h"
#include "platform/object.h"

class washScr;

namespace washsupport {

/// Plays the sound source of a named scene object.
void Play(const std::string& soundObject);
/// A move tween of the local position.
void MoveLocal(eng::Object& o, eng::Vec3 to, float time, const char* ease = "linear");
/// A rotate tween of z alone.
void RotateZ(eng::Object& o, float z, float time);
/// Enables or disables the box collider the object must carry.
void SetCollider(eng::Object& o, bool on);
/// Enables or disables the tap button the object must carry.
void SetTap(eng::Object& o, bool on);
inline std::string PileName(int n) {
    return "RollObj" + std::to_string(n);
}
inline std::string BasketName(int n) {
    return "bas" + std::to_string(n);
}
inline std::string BottleName(int n) {
    return "deg" + std::to_string(n);
}
/// `doneWashing[n]`; throws SceneError when the scene's list is too short.
bool DoneWashing(const washScr& w, int n);
/// `detergents[n]`; throws SceneError when the list is too short or the entry unset.
eng::Object& Detergent(const washScr& w, int n);

} // namespace washsupport
