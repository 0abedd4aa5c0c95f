#pragma once
// Internal: one running tween or jump of the tween engine, and how each tween kind reads and
// writes its object. Only tween_engine.cpp uses this.
#include <cstdint>
#include <functional>
#include <memory>

#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/core/tween/easing.h"
#include "eng/core/tween/jump.h"
#include "eng/core/tween/tween_args.h"

namespace eng {

class Object;
class Random;

namespace internal {

/// Kind and method together: a second tween with the same op replaces the first.
enum class TweenOp : uint8_t {
    moveTo,
    moveFrom,
    scaleTo,
    scaleFrom,
    rotateTo,
    rotateFrom,
    rotateBy,
    shakeRotation
};

constexpr bool isFrom(TweenOp op) {
    return op == TweenOp::moveFrom || op == TweenOp::scaleFrom || op == TweenOp::rotateFrom;
}

/// What every frame's update reads of a running tween, packed into one cache line: a
/// million tweens then stream through memory in order instead of missing on every one.
struct Tween {
    enum class Phase : uint8_t {
        waiting,    ///< first delay; not started, so nothing replaces it or is replaced by it
        cycleDelay, ///< the delay before a later cycle
        running
    };

    Handle object;
    double elapsed = 0, duration = 0, delayLeft = 0;
    Vec3 start; ///< value when it started; loops snap back to it
    Vec3 end;   ///< where the curve goes (rotations after the shortest-path shift)
    TweenOp op = TweenOp::moveTo;
    uint8_t ease = uint8_t(EaseType::easeOutExpo); ///< an EaseType
    Phase phase = Phase::waiting;
    bool local = false;
    bool forward = true; ///< pingPong: which leg is playing
    bool alive = true;   ///< false once ended; swept at the end of the update

    EaseType easeType() const { return static_cast<EaseType>(ease); }
};
static_assert(sizeof(Tween) <= 64);

/// The rest of a tween, needed when it starts, ends a cycle or is compared: kept beside the
/// hot part, at the same index.
struct TweenRest {
    LoopType loop = LoopType::none;
    float delay = 0;
    Vec3 exactEnd; ///< written at the end of a forward leg (the target as asked for)
    Vec3 applied;  ///< rotate-by: angles turned so far in this leg
    /// The call's arguments: compared on repeated calls, and the completion callback.
    /// Heap-held so the callback can read them while the list grows.
    std::unique_ptr<TweenArgs> args;
};

struct Jump {
    JumpId id;
    Handle object;
    JumpPath path;
    double duration = 0, elapsed = 0;
    std::function<void()> onComplete;
    bool alive = true;
};

/// The value an op works on: world or local position, local scale, world or local Euler.
Vec3 readValue(const Object& o, TweenOp op, bool local);
void writeValue(Object& o, TweenOp op, bool local, Vec3 v);
/// `base` with the args' value and then its single x/y/z components laid over it.
Vec3 targetOver(Vec3 base, const TweenArgs& args);
/// Captures start and end values when the tween starts and sets its duration (speed is
/// turned into time here, after the delay).
void capture(Tween& t, TweenRest& rest, const Object& o);
/// Writes the value at leg progress p in [0, 1).
void applyProgress(Tween& t, TweenRest& rest, Object& o, float p, Random& rng);
/// Writes the exact value that ends the current leg.
void applyLegEnd(Tween& t, TweenRest& rest, Object& o);
/// Loop: back to the start value.
void snapToStart(const Tween& t, TweenRest& rest, Object& o);

} // namespace internal
} // namespace eng
