#pragma once
// The jump tween: hops along a path to a world target.
#include <cstdint>

#include "eng/core/math.h"
#include "eng/core/tween/easing.h"

namespace eng {

/// Names one jump of the tween engine; 0 names none.
struct JumpId {
    uint32_t value = 0;
    constexpr explicit operator bool() const { return value != 0; }
    constexpr bool operator==(const JumpId&) const = default;
};

/// The path of a jump: x and z go straight to the target, y follows `hops` equal parabolas
/// of height `height` over a baseline that eases from the start height to the target height.
struct JumpPath {
    Vec3 start, target;
    float height = 1;
    int hops = 1;                          ///< at least 1
    bool snapping = false;                 ///< round x, z and the hop height to whole units
    EaseType ease = EaseType::easeOutQuad; ///< applied to the fraction of the whole jump

    /// World position at `fraction` (0..1) of the jump's duration; exactly `target` at 1.
    Vec3 at(float fraction) const;
};

/// Rounds to the nearest whole number, halves to the even one.
float roundHalfEven(float v);

} // namespace eng
