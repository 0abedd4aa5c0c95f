#pragma once
// The wrong-basket warning. A cloth on its way to the right basket may pass over a wrong one, so
// touching a wrong basket only arms the warning: it is given when the cloth is let go while over
// that basket (and the right basket has not taken it), so a child who does it right hears only
// right.
#include <functional>

#include "eng/core/object.h"
#include "eng/core/routine.h"

namespace wrongdrop {

/// What the scene plays for a wrong basket.
using Sound = std::function<void()>;

/// Watches `cloth`, held and touching `basket`, until the pointer lets go: let go over the basket
/// (the frame before the release, since the release puts the cloth back), it warns; taken by
/// another rule meanwhile (its collider off), or not held to begin with, it ends silently.
eng::Routine WarnIfLetGoOver(eng::ObjRef cloth, eng::ObjRef basket, Sound sound);

/// The one place a wrong-basket warning is given: the scene's wrong sound, for `cloth` let go
/// over `basket`. Any other cue of a wrong basket belongs here too.
void Warn(eng::Object& cloth, eng::Object& basket, const Sound& sound);

/// Whether the two objects' colliders overlap on screen now (their world boxes, unturned).
bool Overlap(const eng::Object& a, const eng::Object& b);

} // namespace wrongdrop
