/*
 * Computes the position along a jump of one or more parabolic hops over a baseline running from
 * start to target.
 */
#include "eng/core/tween/jump.h"

#include <cmath>

namespace eng {

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
float roundHalfEven(float v) {
    float f = std::floor(v);
    float d = v - f;
    if (d > 0.5f) return f + 1;
    if (d < 0.5f) return f;
    return std::fmod(f, 2.0f) == 0 ? f : f + 1;
}

Vec3 JumpPath::at(float fraction) const {
    if (fraction >= 1) return target;
    float tau = eng::ease(ease, fraction);
    float x = start.x + (target.x - start.x) * tau;
    float z = start.z + (target.z - start.z) * tau;
    // Phase within the current hop: each hop leaves and returns to the baseline.
    float k = tau * static_cast<float>(hops);
    float s = k - std::floor(k);
    // Peaks at `height` when s is 0.5.
    float hop = height * 4 * s * (1 - s);
    float baseline = start.y + (target.y - start.y) * tau * (2 - tau);
    // The baseline stays unrounded, so y can still be fractional.
    if (snapping) {
        x = roundHalfEven(x);
        z = roundHalfEven(z);
        hop = roundHalfEven(hop);
    }
    return {x, baseline + hop, z};
}

} // namespace eng
