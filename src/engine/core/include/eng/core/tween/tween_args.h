#pragma once
// The parameters of one tween call, every one optional, from code or from a hash of names.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "eng/core/math.h"
#include "eng/core/message.h"
#include "eng/core/object.h"

namespace eng {

enum class LoopType { none, loop, pingPong };

/// A tween parameter that is missing its meaning: unknown name, wrong type, bad value.
class TweenArgsError : public std::invalid_argument {
  public:
    explicit TweenArgsError(const std::string& what) : std::invalid_argument(what) {}
};

/// Turns an object path from a hash ("Canvas/Shop") into an object; null or a throw when
/// there is none.
using TweenTargetResolver = std::function<Object*(const std::string& path)>;

struct TweenArgs {
    std::optional<Vec3> value; ///< position / scale / rotation / amount
    std::optional<float> x, y, z;
    float time = 1;             ///< seconds of game time per cycle
    float delay = 0;            ///< before each cycle
    std::optional<float> speed; ///< units (or degrees) per second; overrides time
    std::string easetype = "easeOutExpo";
    LoopType looptype = LoopType::none;
    bool islocal = false;
    std::string oncomplete;  ///< method sent at the end of each cycle; empty = none
    ObjRef oncompletetarget; ///< unset = the tweened object
    MessageArg oncompleteparams;

    /// Parameters from a hash whose keys (and ease/loop names) are matched without regard to
    /// case; throws TweenArgsError naming an unknown key or a value of the wrong kind.
    static TweenArgs fromHash(const nlohmann::json& hash, const TweenTargetResolver& resolve = {});

    /// Throws TweenArgsError when a time, delay or speed is negative or not finite.
    void validate() const;

    /// Same tween as far as a repeated call is concerned (ease names compared by curve).
    bool sameAs(const TweenArgs& o) const;

    // Fluent setters for code: TweenArgs::to({1, 2, 0}).withTime(2).withEase("linear").local().
    /// Arguments aimed at `v` (position, scale, Euler angles or amount, by call).
    static TweenArgs to(Vec3 v);
    /// Arguments aimed at x and y only: z keeps its value.
    static TweenArgs toXY(float xv, float yv);
    /// Sets x alone (the others keep theirs).
    TweenArgs& withX(float v);
    /// Sets y alone.
    TweenArgs& withY(float v);
    /// Sets z alone.
    TweenArgs& withZ(float v);
    /// Seconds per cycle.
    TweenArgs& withTime(float seconds);
    /// Seconds to wait before each cycle.
    TweenArgs& withDelay(float seconds);
    /// Units (degrees for rotations) per second, in place of time.
    TweenArgs& withSpeed(float unitsPerSecond);
    /// Curve by name.
    TweenArgs& withEase(std::string name);
    /// none, loop or pingPong.
    TweenArgs& withLoop(LoopType l);
    /// Local space in place of world space.
    TweenArgs& local(bool on = true);
    /// Sends `method` (with `params`) to `target`, or to the tweened object, after each cycle.
    TweenArgs& onComplete(std::string method, ObjRef target = {}, MessageArg params = {});
};

/// Loop type by name ("none", "loop", "pingPong", any case); throws TweenArgsError.
LoopType loopTypeFromName(std::string_view name);

} // namespace eng
