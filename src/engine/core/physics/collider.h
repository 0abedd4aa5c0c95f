#pragma once
// World-space collider shapes as the scene hands them to the collision world. The world knows
// nothing of scene objects: the caller picks the ids and maps them back to its components.
#include <array>
#include <cstdint>
#include <variant>
#include <vector>

#include "eng/core/math.h"

namespace eng::physics {

/// Caller-chosen, stable identity of a collider.
using ColliderId = std::uint32_t;

/// Contacts only happen between colliders of the same kind.
enum class Kind : std::uint8_t { Kind3D, Kind2D };

/// Shapes must interpenetrate deeper than this (world units) to count as overlapping, so
/// shapes that only touch at a face, an edge or a corner do not.
inline constexpr float kTouchSlop = 1e-4f;

/// Oriented box. The sign of a half extent is ignored: a mirrored box is the same box.
struct Box3D {
    Vec3 centre;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    Quat rotation; ///< normalised on use; must not be zero
    bool operator==(const Box3D& o) const {
        return centre == o.centre && halfExtents == o.halfExtents && rotation.w == o.rotation.w &&
               rotation.x == o.rotation.x && rotation.y == o.rotation.y &&
               rotation.z == o.rotation.z;
    }
};

struct Sphere {
    Vec3 centre;
    float radius = 0.5f; ///< must not be negative
    bool operator==(const Sphere&) const = default;
};

/// A 2D box given by its four world corners in xy, in order around the box (either way round).
struct Box2D {
    std::array<Vec2, 4> corners;
    bool operator==(const Box2D&) const = default;
};

/// A simple polygon in xy, convex or concave, in either winding; it must not cross itself.
struct Polygon2D {
    std::vector<Vec2> points;
    bool operator==(const Polygon2D&) const = default;
};

using Shape = std::variant<Box3D, Sphere, Box2D, Polygon2D>;

/// Box3D and Sphere are the 3D kind; Box2D and Polygon2D the 2D kind.
constexpr Kind kindOf(const Shape& s) {
    return s.index() < 2 ? Kind::Kind3D : Kind::Kind2D;
}

struct Collider {
    ColliderId id = 0;
    Shape shape;
    bool isTrigger = false;
    bool enabled = true;
    bool operator==(const Collider&) const = default;
};

/// Two colliders that began to overlap; always a < b.
struct ContactBegin {
    ColliderId a = 0, b = 0;
    bool operator==(const ContactBegin&) const = default;
};

struct RayHit {
    ColliderId id = 0;
    float distance = 0; ///< along the ray, in world units; 0 when the ray starts inside
    Vec3 point;
};

} // namespace eng::physics
