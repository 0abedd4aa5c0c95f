/*
 * Prepares boxes and spheres as Solids and answers overlap, bounds, shadow and ray queries on
 * them. A Solid should come from makeSolid, because the tests rely on unit axes and non-negative
 * sizes without checking them again. Overlap tests thicken thin shapes to the touch slop, while
 * bounds, shadow and ray tests use the real extents. Shadow and ray tests on a box share one
 * routine that clips a line to it.
 */
#include "engine/core/physics/shapes3d.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/physics/shape_error.h"

namespace eng::physics::internal {

namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vec3 thick(Vec3 h) {
    return {std::max(h.x, kTouchSlop), std::max(h.y, kTouchSlop), std::max(h.z, kTouchSlop)};
}

// The axes are orthonormal, so three dot products undo the rotation. Only the rotation is undone:
// for a point the caller subtracts the centre first.
Vec3 toLocal(const Solid& box, Vec3 v) {
    return {dot(v, box.axes[0]), dot(v, box.axes[1]), dot(v, box.axes[2])};
}

/// Half length of a box's shadow on a unit axis.
float projectedRadius(const std::array<Vec3, 3>& axes, Vec3 half, Vec3 axis) {
    // A square with half size 1 turned by 45 degrees reaches 0.707 + 0.707, about 1.414, along x.
    return half.x * std::fabs(dot(axes[0], axis)) + half.y * std::fabs(dot(axes[1], axis)) +
           half.z * std::fabs(dot(axes[2], axis));
}

// Separating-axis test over up to 15 axes: three face normals from each box and nine cross
// products of their edges. One axis with a gap proves the boxes apart, so the face axes, which
// need no normalising, go first.
bool boxesOverlap(const Solid& a, const Solid& b) {
    const Vec3 ha = thick(a.half), hb = thick(b.half);
    const Vec3 t = b.centre - a.centre;
    auto separates = [&](Vec3 axis) {
        float reach = projectedRadius(a.axes, ha, axis) + projectedRadius(b.axes, hb, axis);
        // Contact no deeper than the slop counts as apart: with reaches of 1 and 1 and centres 2
        // apart, the boxes only touch.
        return std::fabs(dot(t, axis)) >= reach - kTouchSlop;
    };
    for (const Vec3& axis : a.axes)
        if (separates(axis)) return false;
    for (const Vec3& axis : b.axes)
        if (separates(axis)) return false;
    for (const Vec3& ea : a.axes) {
        for (const Vec3& eb : b.axes) {
            Vec3 c = cross(ea, eb);
            float len = c.length();
            // Parallel edges give no axis of their own; the face axes above already decide.
            if (len < 1e-6f) continue;
            // Scaled to unit length because separates compares against the slop, which is a
            // length.
            if (separates(c * (1.0f / len))) return false;
        }
    }
    return true;
}

/// Signed distance from a point to a box's surface: negative inside.
float signedDistance(const Solid& box, Vec3 half, Vec3 p) {
    Vec3 local = toLocal(box, p - box.centre);
    // Each part is the distance past one pair of faces. With half size 1, the point (2,0,0) gives
    // (1,-1,-1) and a result of 1; the centre gives -1, the way to the nearest face.
    Vec3 q{std::fabs(local.x) - half.x, std::fabs(local.y) - half.y, std::fabs(local.z) - half.z};
    Vec3 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f), std::max(q.z, 0.0f)};
    float inside = std::min(std::max({q.x, q.y, q.z}), 0.0f);
    return outside.length() + inside;
}

bool boxSphereOverlap(const Solid& box, const Solid& sphere) {
    float r = std::max(sphere.radius, kTouchSlop);
    // The radius minus the distance is the depth, which also holds with the sphere's centre inside
    // the box, where the distance is negative.
    return r - signedDistance(box, thick(box.half), sphere.centre) > kTouchSlop;
}

bool spheresOverlap(const Solid& a, const Solid& b) {
    float reach = std::max(a.radius, kTouchSlop) + std::max(b.radius, kTouchSlop);
    return reach - (b.centre - a.centre).length() > kTouchSlop;
}

/// Clips [tmin, tmax] of the line origin + t * dir to the box; false when nothing is left.
bool clipToBox(const Solid& box, Vec3 origin, Vec3 dir, float& tmin, float& tmax) {
    Vec3 o = toLocal(box, origin - box.centre);
    Vec3 d = toLocal(box, dir);
    for (int i = 0; i < 3; ++i) {
        // Below this the reciprocal overflows; such a line is parallel to the slab.
        if (std::fabs(d[i]) < 1e-20f) {
            if (std::fabs(o[i]) > box.half[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        // Entry and exit for one pair of faces, swapped below when the line runs the negative way.
        // From x = -3 along +x, half size 1 gives 2 and 4. The line hits the box only if all three
        // intervals share a stretch.
        float t1 = (-box.half[i] - o[i]) * inv;
        float t2 = (box.half[i] - o[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    return true;
}

} // namespace

Solid makeSolid(const Box3D& box, ColliderId id) {
    const Quat& q = box.rotation;
    float norm2 = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    // The squared norm is tested as well as the parts, since large finite parts can overflow it.
    if (!finite(box.centre) || !finite(box.halfExtents) || !std::isfinite(norm2))
        badShape(id, "box has a non-finite centre, size or rotation");
    if (norm2 < 1e-12f) badShape(id, "box rotation is a zero quaternion");
    // Any non-zero quaternion is accepted and brought to unit length here, otherwise the axes
    // would carry its scale into each test.
    float inv = 1.0f / std::sqrt(norm2);
    Quat unit{q.w * inv, q.x * inv, q.y * inv, q.z * inv};
    Solid s;
    s.centre = box.centre;
    s.half = {std::fabs(box.halfExtents.x), std::fabs(box.halfExtents.y),
              std::fabs(box.halfExtents.z)};
    s.axes = {unit.rotate({1, 0, 0}), unit.rotate({0, 1, 0}), unit.rotate({0, 0, 1})};
    return s;
}

Solid makeSolid(const Sphere& sphere, ColliderId id) {
    if (!finite(sphere.centre) || !std::isfinite(sphere.radius))
        badShape(id, "sphere has a non-finite centre or radius");
    if (sphere.radius < 0) badShape(id, "sphere radius is negative");
    Solid s;
    s.isSphere = true;
    s.centre = sphere.centre;
    s.radius = sphere.radius;
    return s;
}

Bounds3 bounds(const Solid& s) {
    Vec3 reach{s.radius, s.radius, s.radius};
    if (!s.isSphere) {
        // The k-th component of an axis is its projection on world axis k, so this is the
        // projectedRadius sum for x, y and z.
        for (int k = 0; k < 3; ++k)
            reach[k] = s.half.x * std::fabs(s.axes[0][k]) + s.half.y * std::fabs(s.axes[1][k]) +
                       s.half.z * std::fabs(s.axes[2][k]);
    }
    return {s.centre - reach, s.centre + reach};
}

bool overlaps(const Solid& a, const Solid& b) {
    if (a.isSphere && b.isSphere) return spheresOverlap(a, b);
    if (a.isSphere) return boxSphereOverlap(b, a);
    if (b.isSphere) return boxSphereOverlap(a, b);
    return boxesOverlap(a, b);
}

bool footprintContains(const Solid& s, Vec2 p) {
    if (s.isSphere) return (p - s.centre.xy()).length() <= s.radius;
    // A vertical line through the point meets the box exactly when the point is in its shadow.
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    // The range is open at both ends, so the starting z has no effect on the result.
    return clipToBox(s, {p.x, p.y, s.centre.z}, {0, 0, 1}, tmin, tmax);
}

std::optional<float> rayDistance(const Solid& s, Vec3 origin, Vec3 unitDir, float maxLength) {
    if (s.isSphere) {
        Vec3 m = origin - s.centre;
        float b = dot(m, unitDir);
        // With a unit direction the hits solve t*t + 2*b*t + c = 0, and c is negative exactly when
        // the start is inside. From 5 units away towards radius 1: b = -5, c = 24, disc = 1, and
        // the nearer root is 4.
        float c = dot(m, m) - s.radius * s.radius;
        if (c <= 0) return 0.0f;
        if (b > 0) return std::nullopt; // outside and pointing away
        float disc = b * b - c;
        if (disc < 0) return std::nullopt;
        float t = -b - std::sqrt(disc);
        if (t > maxLength) return std::nullopt;
        return std::max(t, 0.0f);
    }
    // Starting at 0 makes a ray that begins inside return 0, and leaves no interval for a box
    // behind the origin.
    float tmin = 0, tmax = maxLength;
    if (!clipToBox(s, origin, unitDir, tmin, tmax)) return std::nullopt;
    return tmin;
}

} // namespace eng::physics::internal
