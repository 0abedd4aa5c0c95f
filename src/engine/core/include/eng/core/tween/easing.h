#pragma once
// Easing curves by name: f(t) for t in [0, 1], with value = start + (end - start) * f(t).
#include <string_view>

namespace eng {

enum class EaseType {
    linear,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    spring,
    punch, ///< an offset that returns to 0 at t = 1, not a start-to-end curve
};

/// The curve value at t; `punch` gives the punch offset of amplitude 1.
float ease(EaseType type, float t);

/// The curve by name: "easeInOutSine", "easeinoutsine" and "InOutSine" name the same curve;
/// an unknown name logs "TWEEN: unknown ease 'x'" and gives linear.
EaseType easeFromName(std::string_view name);

/// Looks a name up without logging; false when it names no curve.
bool tryEaseFromName(std::string_view name, EaseType& out);

/// The canonical name ("easeOutExpo", "linear", "spring").
const char* easeName(EaseType type);

/// Where the curve ends at t = 1: 1 for every start-to-end curve, 0 for punch.
constexpr float easeEnd(EaseType type) {
    return type == EaseType::punch ? 0.0f : 1.0f;
}

/// Punch offset A * 2^(-10t) * sin(2 pi t / 0.3); exactly 0 at t = 0 and t = 1.
float punch(float amplitude, float t);

} // namespace eng
