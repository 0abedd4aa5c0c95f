/*
 * Quaternion rotations with angles in degrees: built from an axis or Euler angles, multiplied,
 * applied to vectors and read back as angles from 0 up to 360. fromEuler applies z first, then x,
 * then y, and toEuler undoes exactly that order, so the two must change together.
 */
#include "eng/core/math.h"

#include <algorithm>

namespace eng {

Quat Quat::axisAngle(Vec3 axis, float degrees) {
    // Half the angle in radians: 90 degrees gives pi/4. The axis must have unit length for the
    // result to be a pure rotation.
    float half = degrees * kPi / 360.0f;
    float s = std::sin(half);
    return {std::cos(half), axis.x * s, axis.y * s, axis.z * s};
}

Quat Quat::fromEuler(Vec3 d) {
    return axisAngle({0, 1, 0}, d.y) * axisAngle({1, 0, 0}, d.x) * axisAngle({0, 0, 1}, d.z);
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Vec3 Quat::rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

static float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle such as -0.00001 would otherwise come out as almost 360.
    if (a >= 359.99995f) a = 0;
    return a;
}

Vec3 Quat::toEuler() const {
    // Inverse of R = Ry * Rx * Rz.
    float sx = 2.0f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin returns NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float ex, ey, ez;
    // With x at ±90 degrees, y and z turn about the same line and cannot be told apart, so the
    // whole turn goes to y.
    if (std::fabs(sx) > 0.99999f) {
        ex = std::copysign(90.0f, sx);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * 180.0f / kPi;
        ez = 0;
    } else {
        ex = std::asin(sx) * 180.0f / kPi;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * 180.0f / kPi;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * 180.0f / kPi;
    }
    return {wrap360(ex), wrap360(ey), wrap360(ez)};
}

} // namespace eng
