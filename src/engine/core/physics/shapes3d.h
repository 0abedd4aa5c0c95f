#pragma once
// Exact tests on the 3D kind: oriented boxes and spheres. Internal to the collision world.
#include <array>
#include <optional>

#include "eng/core/math.h"
#include "engine/core/physics/collider.h"

namespace eng::physics::internal {

/// A 3D collider checked and prepared for testing: a box with unit axes, or a sphere.
struct Solid {
    bool isSphere = false;
    Vec3 centre;
    std::array<Vec3, 3> axes{Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}; ///< box only
    Vec3 half;                                                             ///< box only, >= 0
    float radius = 0;                                                      ///< sphere only
};

/// Axis-aligned bounds of a solid.
struct Bounds3 {
    Vec3 lo, hi;
};

/// Prepares a box; throws std::invalid_argument naming `id` for non-finite values or a zero
/// rotation.
Solid makeSolid(const Box3D& box, ColliderId id);
/// Prepares a sphere; throws std::invalid_argument naming `id` for non-finite values or a
/// negative radius.
Solid makeSolid(const Sphere& sphere, ColliderId id);

/// Tight axis-aligned bounds.
Bounds3 bounds(const Solid& s);

/// Whether two solids interpenetrate deeper than kTouchSlop. Extents thinner than the slop are
/// thickened to it, so a flat box still has an inside.
bool overlaps(const Solid& a, const Solid& b);

/// Whether the solid's shadow on the xy plane contains the point (boundary included).
bool footprintContains(const Solid& s, Vec2 p);

/// Distance along `unitDir` from `origin` to where the ray first meets the solid, if that is
/// within [0, maxLength]; 0 when the ray starts inside.
std::optional<float> rayDistance(const Solid& s, Vec3 origin, Vec3 unitDir, float maxLength);

} // namespace eng::physics::internal
