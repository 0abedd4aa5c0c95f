#pragma once
// Small steps every scene's rules and controllers share: named sounds, move and turn tweens,
// switching an object's collider or tap button, and the baskets' names.
#include <string>

#include "eng/core/math.h"
#include "eng/core/object.h"

namespace scenesteps {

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
/// The name of basket `n` (the wash sorts into them, the drying takes down into them).
inline std::string BasketName(int n) {
    return "bas" + std::to_string(n);
}

} // namespace scenesteps
