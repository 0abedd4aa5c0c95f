#pragma once
// Where a scripted finger goes for an object: the centre of its interface button or of its
// first enabled collider, in design pixels (origin bottom-left, y up).
#include <optional>
#include <string>
#include <vector>

#include "eng/core/math.h"

namespace eng {
class Engine;
class Object;
} // namespace eng

namespace driver {

/// The screen point a tap on `o` presses, or nothing with `why` set when `o` is inactive,
/// has no enabled collider or button, or sits off screen.
std::optional<eng::Vec2> tapPoint(eng::Engine& engine, eng::Object& o, std::string& why);
/// Like tapPoint, but an object without a collider or button is aimed at its position (drag
/// targets may be plain markers). Throws RunFailure when there is no camera.
eng::Vec2 aimPoint(eng::Engine& engine, eng::Object& o);
/// The world point a polygon's taps aim at: its area centroid, or a point inside it when the
/// centroid falls outside (concave shapes).
eng::Vec2 polygonAim(const std::vector<eng::Vec2>& points);

} // namespace driver
