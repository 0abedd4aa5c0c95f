#pragma once
// What both drag components share: the pointer's world point, the pick-up and release of the
// common movement, and the order switches of an object and its direct children.
#include <string>

#include "core/Notification.h"
#include "eng/core/math.h"
#include "eng/core/object.h"

namespace dragsupport {

/// The world point under the pointer at the given depth; throws SceneError without a camera.
eng::Vec3 PointerWorldPoint(float depth);
/// Pointer down: the offset from the pointer to the object, the down listeners, and the
/// picked-up position kept in GameManager.
eng::Vec3 PickUp(eng::Object& o, float depth, const Notification& down);
/// Pointer dragged: the object follows the pointer at its offset.
void Follow(eng::Object& o, float depth, eng::Vec3 offset);
/// Pointer up: the up listeners, then the object goes back to where it was picked up.
void PutBack(eng::Object& o, const Notification& up);
/// Enables (or disables) the ChangeOrder of the object and of each direct child that has one.
void SetOrderSwitches(eng::Object& o, bool on);
/// Enables or disables the ChangeOrder the object must carry.
void SetOrderSwitch(eng::Object& o, bool on);
/// Shows or hides the sprite the object must carry.
void SetSpriteShown(eng::Object& o, bool shown);
/// One of the three kinds of clothes sorted into the baskets.
bool IsClothTag(const std::string& tag);

} // namespace dragsupport
