#pragma once
// Tweens of object transforms: move, scale and rotate to or from a value, rotate by turns,
// shake, and jumps. Updated once per frame in game time.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "eng/core/math.h"
#include "eng/core/tween/easing.h"
#include "eng/core/tween/jump.h"
#include "eng/core/tween/tween_args.h"

namespace eng {

class Object;
class Random;

namespace internal {
struct Tween;
struct TweenRest;
struct Jump;
enum class TweenOp : uint8_t;
} // namespace internal

/// Runs every tween and jump. Tweens hold their objects by handle: a destroyed object ends
/// its tweens silently; an inactive one pauses them.
class TweenEngine {
  public:
    /// `rng` drives shake-rotation.
    explicit TweenEngine(Random& rng);
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    /// Moves to args' position (or x/y/z alone), in world space unless islocal.
    void moveTo(Object& o, const TweenArgs& args);
    /// Puts the object at args' position now, then moves it back to where it was.
    void moveFrom(Object& o, const TweenArgs& args);
    /// Scales the local scale to args' value.
    void scaleTo(Object& o, const TweenArgs& args);
    /// Sets the local scale to args' value now, then scales back.
    void scaleFrom(Object& o, const TweenArgs& args);
    /// Turns to args' Euler angles, each axis the short way round.
    void rotateTo(Object& o, const TweenArgs& args);
    /// Sets args' Euler angles now, then turns back.
    void rotateFrom(Object& o, const TweenArgs& args);
    /// Turns by args' amount in whole turns per axis, about the object's own axes.
    void rotateBy(Object& o, const TweenArgs& args);
    /// Shakes the rotation by up to args' amount (degrees per axis), fading out, then restores it.
    void shakeRotation(Object& o, const TweenArgs& args);
    /// Ends every tween of the object, delayed ones too; values stay where they are and no
    /// completion callback runs. Jumps are ended by killJump.
    void stop(Object& o);

    /// Jumps to `worldTarget` in `jumps` hops of `height` over `duration` seconds; `ease`
    /// names the curve of the whole jump; `onComplete` runs when it lands.
    JumpId jump(Object& o, Vec3 worldTarget, float height, int jumps, float duration, bool snapping,
                std::string ease = "OutQuad", std::function<void()> onComplete = {});
    /// True while the jump runs.
    bool isJumping(JumpId id) const;
    /// Ends the jump where it stands, without its callback.
    void killJump(JumpId id);
    /// Ends every jump of the object where it stands, without callbacks.
    void killJumps(Object& o);

    /// Advances everything by one frame of game time; called by the engine after routines.
    void update(float gameDelta);
    /// Tweens (delayed ones included) and jumps not yet ended.
    size_t count() const;
    /// Tweens (delayed ones included) and jumps of one object.
    size_t count(const Object& o) const;
    /// Ends everything without callbacks.
    void clear();

  private:
    void add(Object& o, internal::TweenOp op, const TweenArgs& args);
    bool begin(size_t index, Object& o);
    bool runningSame(Handle object, internal::TweenOp op, const TweenArgs& args,
                     size_t except) const;
    void step(size_t index, float dt);
    void endCycle(size_t index, Object& o);
    void complete(size_t index);
    void stepJump(size_t index, float dt);
    void kill(internal::Tween& t);
    /// The object's slots in tweens_, with those that ended since the last look dropped.
    std::vector<uint32_t>* slotsOf(Handle object);
    void sweep();

    Random& rng_;
    /// In start order, which is update order; ended tweens stay as gaps until sweep() finds
    /// them outnumbering the live ones, so starting and stopping stay constant time.
    std::vector<internal::Tween> tweens_;
    std::vector<internal::TweenRest> rests_; ///< the rest of each tween, at its index
    /// Slots of the live tweens of each object, so nothing that starts or stops one tween
    /// scans the others.
    std::unordered_map<uint64_t, std::vector<uint32_t>> byObject_;
    std::vector<uint32_t> newSlot_; ///< sweep scratch
    size_t deadTweens_ = 0;
    std::vector<internal::Jump> jumps_;
    uint32_t nextJump_ = 1;
    bool updating_ = false;
};

} // namespace eng
