/*
 * Computes easing curves, which turn a linear progress t from 0 to 1 into a shaped one, and
 * converts between curve types and their names. ease() holds one formula per type and relies on
 * small helpers for the bounce, elastic and punch shapes. Most curves run from 0 to 1, some
 * overshooting on the way, but punch swings around 0 and returns there. Name lookups in both
 * directions search one table, so a new type needs a formula in ease() and a row in kNames.
 */
#include "eng/core/tween/easing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "eng/core/log.h"
#include "eng/core/math.h"

namespace eng {

namespace {

struct EaseNameEntry {
    EaseType type;
    const char* name; ///< canonical spelling
    // Must be stored in exactly this form, since only the name being looked up is normalised, not
    // the table.
    const char* key;  ///< lower case without the "ease" prefix, as lookups compare
};

constexpr EaseNameEntry kNames[] = {
    {EaseType::linear, "linear", "linear"},
    {EaseType::easeInQuad, "easeInQuad", "inquad"},
    {EaseType::easeOutQuad, "easeOutQuad", "outquad"},
    {EaseType::easeInOutQuad, "easeInOutQuad", "inoutquad"},
    {EaseType::easeInCubic, "easeInCubic", "incubic"},
    {EaseType::easeOutCubic, "easeOutCubic", "outcubic"},
    {EaseType::easeInOutCubic, "easeInOutCubic", "inoutcubic"},
    {EaseType::easeInQuart, "easeInQuart", "inquart"},
    {EaseType::easeOutQuart, "easeOutQuart", "outquart"},
    {EaseType::easeInOutQuart, "easeInOutQuart", "inoutquart"},
    {EaseType::easeInQuint, "easeInQuint", "inquint"},
    {EaseType::easeOutQuint, "easeOutQuint", "outquint"},
    {EaseType::easeInOutQuint, "easeInOutQuint", "inoutquint"},
    {EaseType::easeInSine, "easeInSine", "insine"},
    {EaseType::easeOutSine, "easeOutSine", "outsine"},
    {EaseType::easeInOutSine, "easeInOutSine", "inoutsine"},
    {EaseType::easeInExpo, "easeInExpo", "inexpo"},
    {EaseType::easeOutExpo, "easeOutExpo", "outexpo"},
    {EaseType::easeInOutExpo, "easeInOutExpo", "inoutexpo"},
    {EaseType::easeInCirc, "easeInCirc", "incirc"},
    {EaseType::easeOutCirc, "easeOutCirc", "outcirc"},
    {EaseType::easeInOutCirc, "easeInOutCirc", "inoutcirc"},
    {EaseType::easeInBounce, "easeInBounce", "inbounce"},
    {EaseType::easeOutBounce, "easeOutBounce", "outbounce"},
    {EaseType::easeInOutBounce, "easeInOutBounce", "inoutbounce"},
    {EaseType::easeInBack, "easeInBack", "inback"},
    {EaseType::easeOutBack, "easeOutBack", "outback"},
    {EaseType::easeInOutBack, "easeInOutBack", "inoutback"},
    {EaseType::easeInElastic, "easeInElastic", "inelastic"},
    {EaseType::easeOutElastic, "easeOutElastic", "outelastic"},
    {EaseType::easeInOutElastic, "easeInOutElastic", "inoutelastic"},
    {EaseType::spring, "spring", "spring"},
    {EaseType::punch, "punch", "punch"},
};

constexpr float kBack = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticShift = kElasticPeriod / 4; // 0.075: the curve starts at a zero crossing

// Four parabolas of equal steepness, the last three raised so that they meet at height 1. As k
// equals d * d, the first reaches 1 at t = 1/d; the second bottoms out at 0.75 and, 0.5/d to
// either side, is back at 0.25 + 0.75 = 1.
float outBounce(float t) {
    constexpr float k = 7.5625f, d = 2.75f;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// The shift is a quarter period, so the wave is -1 at u = 0. That makes easeOutElastic begin at 1
// - 1 = 0 and easeInElastic arrive at 1.
float elasticWave(float u) {
    return std::sin((u - kElasticShift) * 2 * kPi / kElasticPeriod);
}

} // namespace

// An oscillation that fades by half every 0.1 of t. At t = 0.075 the sine is 1 and the factor
// 2^-0.75, so the swing is about 0.59 of the amplitude. The end is set to 0 because the formula
// would leave a small remainder there.
float punch(float amplitude, float t) {
    if (t == 0 || t == 1) return 0;
    return amplitude * std::exp2(-10 * t) * std::sin(2 * kPi * t / kElasticPeriod);
}

// Apart from spring, t is not clamped, so callers should keep it within 0 to 1.
float ease(EaseType type, float t) {
    switch (type) {
    case EaseType::linear:
        return t;
    case EaseType::easeInQuad:
        return t * t;
    case EaseType::easeOutQuad:
        // Equals 1 - (1 - t)^2, the ease-in curve turned around.
        return t * (2 - t);
    case EaseType::easeInOutQuad: {
        if (t < 0.5f) return 2 * t * t;
        float v = 1 - t;
        return 1 - 2 * v * v;
    }
    case EaseType::easeInCubic:
        return t * t * t;
    case EaseType::easeOutCubic: {
        float v = t - 1;
        return 1 + v * v * v;
    }
    case EaseType::easeInOutCubic: {
        // In the in-out power curves the factor makes both halves meet at 0.5: here 4 * 0.125, for
        // quart 8 * 0.0625, for quint 16 * 0.03125.
        if (t < 0.5f) return 4 * t * t * t;
        float v = t - 1;
        return 1 + 4 * v * v * v;
    }
    case EaseType::easeInQuart:
        return t * t * t * t;
    case EaseType::easeOutQuart: {
        float v = t - 1;
        // v is negative or zero, so an even power needs the minus sign where the odd powers of
        // cubic and quint are added.
        return 1 - v * v * v * v;
    }
    case EaseType::easeInOutQuart: {
        if (t < 0.5f) return 8 * t * t * t * t;
        float v = t - 1;
        return 1 - 8 * v * v * v * v;
    }
    case EaseType::easeInQuint:
        return t * t * t * t * t;
    case EaseType::easeOutQuint: {
        float v = t - 1;
        return 1 + v * v * v * v * v;
    }
    case EaseType::easeInOutQuint: {
        if (t < 0.5f) return 16 * t * t * t * t * t;
        float v = t - 1;
        return 1 + 16 * v * v * v * v * v;
    }
    case EaseType::easeInSine:
        return 1 - std::cos(t * kPi / 2);
    case EaseType::easeOutSine:
        return std::sin(t * kPi / 2);
    case EaseType::easeInOutSine:
        return (1 - std::cos(kPi * t)) / 2;
    case EaseType::easeInExpo:
        // Starts at 2^-10, about 0.001, rather than 0; easeOutExpo likewise stops about 0.001
        // short of 1.
        return std::exp2(10 * (t - 1));
    case EaseType::easeOutExpo:
        return 1 - std::exp2(-10 * t);
    case EaseType::easeInOutExpo: {
        float u = 2 * t;
        if (u < 1) return 0.5f * std::exp2(10 * (u - 1));
        return 0.5f * (2 - std::exp2(-10 * (u - 1)));
    }
    case EaseType::easeInCirc:
        // The max() keeps the root from turning into NaN when rounding pushes t slightly past 1.
        return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
    case EaseType::easeOutCirc: {
        float v = t - 1;
        return std::sqrt(std::max(0.0f, 1 - v * v));
    }
    case EaseType::easeInOutCirc: {
        if (t < 0.5f) return 0.5f * (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t)));
        float v = 2 * t - 2;
        return 0.5f * (std::sqrt(std::max(0.0f, 1 - v * v)) + 1);
    }
    case EaseType::easeInBounce:
        // The ease-out bounce played backwards and upside down; the in-out form joins both at half
        // size.
        return 1 - outBounce(1 - t);
    case EaseType::easeOutBounce:
        return outBounce(t);
    case EaseType::easeInOutBounce:
        if (t < 0.5f) return 0.5f * (1 - outBounce(1 - 2 * t));
        return 0.5f * outBounce(2 * t - 1) + 0.5f;
    case EaseType::easeInBack:
        // Dips below the start first, to about -0.1 near t = 0.42, so interpolated values leave
        // the range between start and end.
        return t * t * ((kBack + 1) * t - kBack);
    case EaseType::easeOutBack: {
        float v = t - 1;
        return 1 + v * v * ((kBack + 1) * v + kBack);
    }
    case EaseType::easeInOutBack: {
        // Each half is scaled by 0.5, so a larger constant is needed to keep the overshoot at
        // about 0.1.
        constexpr float c = kBack * 1.525f;
        float u = 2 * t;
        if (u < 1) return 0.5f * u * u * ((c + 1) * u - c);
        float w = u - 2;
        return 0.5f * (w * w * ((c + 1) * w + c) + 2);
    }
    // Elastic curves hit their ends exactly, unlike Expo.
    case EaseType::easeInElastic:
        if (t == 0 || t == 1) return t;
        return -std::exp2(10 * (t - 1)) * elasticWave(t - 1);
    case EaseType::easeOutElastic:
        // Without this the formula would end near 1.0005, as the wave has not died out at t = 1.
        if (t == 0 || t == 1) return t;
        return 1 + std::exp2(-10 * t) * elasticWave(t);
    case EaseType::easeInOutElastic: {
        if (t == 0 || t == 1) return t;
        float u = 2 * t;
        if (u < 1) return -0.5f * std::exp2(10 * (u - 1)) * elasticWave(u - 1);
        return 1 + 0.5f * std::exp2(-10 * (u - 1)) * elasticWave(u - 1);
    }
    case EaseType::spring: {
        // Beyond 1 the base of pow() would be negative, which gives NaN for a fractional exponent.
        float c = std::clamp(t, 0.0f, 1.0f);
        float r = 1 - c;
        return (std::sin(kPi * c * (0.2f + 2.5f * c * c * c)) * std::pow(r, 2.2f) + c) *
               (1 + 1.2f * r);
    }
    case EaseType::punch:
        return punch(1, t);
    }
    // Reached only by a value outside the enum's cases, which then behaves as linear.
    return t;
}

// Ignores case and an "ease" prefix, so "EaseInQuad", "easeinquad" and "inQuad" all find
// easeInQuad. `out` is left untouched when nothing matches.
bool tryEaseFromName(std::string_view name, EaseType& out) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A bare "ease" is not stripped to an empty key; it simply matches no row.
    if (key.size() > 4 && key.compare(0, 4, "ease") == 0) key.erase(0, 4);
    for (const auto& e : kNames)
        if (key == e.key) {
            out = e.type;
            return true;
        }
    return false;
}

EaseType easeFromName(std::string_view name) {
    // Left uninitialised because it is read only after a successful lookup.
    EaseType t;
    if (tryEaseFromName(name, t)) return t;
    log::warning("TWEEN: unknown ease '" + std::string(name) + "'");
    return EaseType::linear;
}

// The returned spelling is accepted by tryEaseFromName(), so listed types survive a round trip.
const char* easeName(EaseType type) {
    for (const auto& e : kNames)
        if (e.type == type) return e.name;
    return "linear";
}

} // namespace eng
