#pragma once
// Shape builders shared by the physics tests.
#include <cmath>
#include <ostream>
#include <vector>

#include "engine/core/physics/collider.h"

namespace eng::physics {

/// Readable pairs in failure messages.
inline void PrintTo(const ContactBegin& c, std::ostream* os) {
    *os << "(" << c.a << ", " << c.b << ")";
}

namespace test {

inline Quat aboutZ(float degrees) {
    return Quat::axisAngle({0, 0, 1}, degrees);
}

inline Box3D box(Vec3 centre, Vec3 half = {1, 1, 1}, Quat rotation = {}) {
    return {centre, half, rotation};
}

inline Sphere sphere(Vec3 centre, float radius) {
    return {centre, radius};
}

/// An axis-aligned 2D box, or one turned by `degrees` about its centre.
inline Box2D rect(Vec2 centre, Vec2 half, float degrees = 0) {
    float a = degrees * kPi / 180.0f, c = std::cos(a), s = std::sin(a);
    auto at = [&](float x, float y) {
        return Vec2{centre.x + x * c - y * s, centre.y + x * s + y * c};
    };
    return {{at(-half.x, -half.y), at(half.x, -half.y), at(half.x, half.y), at(-half.x, half.y)}};
}

inline Polygon2D polygon(std::vector<Vec2> points) {
    return {std::move(points)};
}

/// A "U" open at the top: outer 0..3 by 0..3, notch 1..2 wide from y = 1 up.
inline Polygon2D cup() {
    return polygon({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
}

inline Collider trigger(ColliderId id, Shape shape) {
    return {id, std::move(shape), true, true};
}
inline Collider solid(ColliderId id, Shape shape) {
    return {id, std::move(shape), false, true};
}

} // namespace test
} // namespace eng::physics
