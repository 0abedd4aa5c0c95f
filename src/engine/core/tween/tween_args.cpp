/*
 * Gathers the settings of one tween and checks them, either from a JSON object through fromHash()
 * or from C++ through to(), toXY() and the chained setters. Both ways fill the same fields, where
 * an unset optional means the caller did not give that value. fromHash() ends with validate(),
 * while the chained setters check nothing themselves, so their mistakes show only when validate()
 * runs, as TweenEngine::add() makes it do. Bad input is reported as a TweenArgsError that names
 * the offending parameter. sameAs() is what the engine uses to recognise a repeat of a tween that
 * is already going.
 */
#include "eng/core/tween/tween_args.h"

#include "eng/core/json_preview.h"

#include <algorithm>
#include <cmath>

#include "eng/core/tween/easing.h"

namespace eng {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Never returns, which is why the converters below can end on a call to it without a return
// statement of their own.
[[noreturn]] void wrongKind(const std::string& key, const char* expected, const nlohmann::json& v) {
    throw TweenArgsError("TWEEN: '" + key + "' expects " + expected + ", got " + v.type_name() +
                         " " + jsonPreview(v));
}

float number(const std::string& key, const nlohmann::json& v) {
    if (!v.is_number()) wrongKind(key, "a number", v);
    return v.get<float>();
}

// Integers are accepted as well, zero being false and anything else true. A float such as 1.0 is
// refused.
bool boolean(const std::string& key, const nlohmann::json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) return v.get<int>() != 0;
    wrongKind(key, "true or false", v);
}

std::string text(const std::string& key, const nlohmann::json& v) {
    if (!v.is_string()) wrongKind(key, "a string", v);
    return v.get<std::string>();
}

// Null gives a default MessageArg. A boolean is passed on as the integer 1 or 0, so a receiver
// sees a number and not a truth value.
MessageArg messageArg(const std::string& key, const nlohmann::json& v) {
    if (v.is_null()) return {};
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_number_float()) return v.get<float>();
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) return v.get<std::string>();
    wrongKind(key, "a number, a string or null", v);
}

// Has to run before range checks: comparisons with NaN are false, so NaN would slip past a test
// such as time < 0.
void checkFinite(const char* what, float v) {
    if (!std::isfinite(v))
        throw TweenArgsError(std::string("TWEEN: '") + what + "' is not a finite number");
}

} // namespace

// Case does not matter, so "PingPong" and "pingpong" give the same type. The error quotes the name
// as the caller wrote it.
LoopType loopTypeFromName(std::string_view name) {
    std::string k = lower(name);
    if (k == "none") return LoopType::none;
    if (k == "loop") return LoopType::loop;
    if (k == "pingpong") return LoopType::pingPong;
    throw TweenArgsError("TWEEN: unknown looptype '" + std::string(name) +
                         "' (none, loop or pingPong)");
}

// Matches keys without regard to case and throws on the first bad entry, so a caller gets either a
// complete, validated set or none. With {"position": [1, 2], "x": 5} the result has x = 5, y = 2,
// and neither z nor value set.
TweenArgs TweenArgs::fromHash(const nlohmann::json& hash, const TweenTargetResolver& resolve) {
    if (!hash.is_object()) wrongKind("tween parameters", "an object of named values", hash);
    TweenArgs a;
    const char* valueKey = nullptr;
    // A two-element [x, y] sets only x and y; explicit "x"/"y" keys still win over it.
    std::optional<float> pairX, pairY;
    for (auto& [rawKey, v] : hash.items()) {
        std::string key = lower(rawKey);
        if (key == "position" || key == "scale" || key == "rotation" || key == "amount") {
            // All four names feed the same target value, so a second one would silently overwrite
            // the first.
            if (valueKey)
                throw TweenArgsError("TWEEN: '" + rawKey + "' given together with '" + valueKey +
                                     "'");
            // Points at a literal and not into key, because key is destroyed at the end of each
            // turn of the loop.
            valueKey = key == "position"   ? "position"
                       : key == "scale"    ? "scale"
                       : key == "rotation" ? "rotation"
                                           : "amount";
            if (!v.is_array() || (v.size() != 2 && v.size() != 3))
                wrongKind(rawKey, "[x, y, z] or [x, y]", v);
            float vx = number(rawKey + "[0]", v[0]), vy = number(rawKey + "[1]", v[1]);
            if (v.size() == 3) {
                // Only the three-element form fills value; a pair is held back until the loop is
                // over.
                a.value = Vec3{vx, vy, number(rawKey + "[2]", v[2])};
            } else {
                pairX = vx;
                pairY = vy;
            }
        } else if (key == "x") {
            a.x = number(rawKey, v);
        } else if (key == "y") {
            a.y = number(rawKey, v);
        } else if (key == "z") {
            a.z = number(rawKey, v);
        } else if (key == "time") {
            a.time = number(rawKey, v);
        } else if (key == "delay") {
            a.delay = number(rawKey, v);
        } else if (key == "speed") {
            a.speed = number(rawKey, v);
        } else if (key == "easetype") {
            a.easetype = text(rawKey, v);
        } else if (key == "looptype") {
            a.looptype = loopTypeFromName(text(rawKey, v));
        } else if (key == "islocal") {
            a.islocal = boolean(rawKey, v);
        } else if (key == "oncomplete") {
            // Null means the same as an empty name, for which the engine sends no message.
            a.oncomplete = v.is_null() ? std::string() : text(rawKey, v);
        } else if (key == "oncompletetarget") {
            // Null leaves the target unset, and the message then goes to the tweened object
            // itself.
            if (v.is_null()) continue;
            std::string path = text(rawKey, v);
            if (!resolve)
                throw TweenArgsError("TWEEN: 'oncompletetarget' '" + path +
                                     "' cannot be looked up here (no object resolver)");
            Object* target = nullptr;
            // Whatever standard exception the resolver throws is turned into a TweenArgsError, so
            // callers have one type to catch and the message says which parameter failed.
            try {
                target = resolve(path);
            } catch (const std::exception& e) {
                throw TweenArgsError("TWEEN: 'oncompletetarget': " + std::string(e.what()));
            }
            if (!target)
                throw TweenArgsError("TWEEN: 'oncompletetarget': no object '" + path + "'");
            a.oncompletetarget = target;
        } else if (key == "oncompleteparams") {
            a.oncompleteparams = messageArg(rawKey, v);
        } else {
            // Unknown names are errors, so a misspelt key cannot quietly leave a default in place.
            throw TweenArgsError("TWEEN: unknown parameter '" + rawKey + "'");
        }
    }
    // Done after the loop so that the result does not depend on whether "x" or the pair was
    // visited first.
    if (pairX && !a.x) a.x = pairX;
    if (pairY && !a.y) a.y = pairY;
    a.validate();
    return a;
}

// Zero is allowed for time and delay but not for speed, which may instead be left unset. The ease
// name is not looked at here; TweenEngine::add() resolves it.
void TweenArgs::validate() const {
    if (value) {
        checkFinite("value.x", value->x);
        checkFinite("value.y", value->y);
        checkFinite("value.z", value->z);
    }
    if (x) checkFinite("x", *x);
    if (y) checkFinite("y", *y);
    if (z) checkFinite("z", *z);
    checkFinite("time", time);
    checkFinite("delay", delay);
    if (time < 0)
        throw TweenArgsError("TWEEN: 'time' must not be negative, got " + std::to_string(time));
    if (delay < 0)
        throw TweenArgsError("TWEEN: 'delay' must not be negative, got " + std::to_string(delay));
    if (speed) {
        checkFinite("speed", *speed);
        if (*speed <= 0)
            throw TweenArgsError("TWEEN: 'speed' must be positive, got " + std::to_string(*speed));
    }
}

TweenArgs TweenArgs::to(Vec3 v) {
    TweenArgs a;
    a.value = v;
    return a;
}

// Leaves z and value unset, unlike to(), which gives all three components.
TweenArgs TweenArgs::toXY(float xv, float yv) {
    TweenArgs a;
    a.x = xv;
    a.y = yv;
    return a;
}

TweenArgs& TweenArgs::withX(float v) {
    x = v;
    return *this;
}

TweenArgs& TweenArgs::withY(float v) {
    y = v;
    return *this;
}

TweenArgs& TweenArgs::withZ(float v) {
    z = v;
    return *this;
}

TweenArgs& TweenArgs::withTime(float seconds) {
    time = seconds;
    return *this;
}

TweenArgs& TweenArgs::withDelay(float seconds) {
    delay = seconds;
    return *this;
}

TweenArgs& TweenArgs::withSpeed(float unitsPerSecond) {
    speed = unitsPerSecond;
    return *this;
}

TweenArgs& TweenArgs::withEase(std::string name) {
    easetype = std::move(name);
    return *this;
}

TweenArgs& TweenArgs::withLoop(LoopType l) {
    looptype = l;
    return *this;
}

TweenArgs& TweenArgs::local(bool on) {
    islocal = on;
    return *this;
}

// Replaces method, target and params together, so a second call keeps nothing of the first.
TweenArgs& TweenArgs::onComplete(std::string method, ObjRef target, MessageArg params) {
    oncomplete = std::move(method);
    oncompletetarget = target;
    oncompleteparams = std::move(params);
    return *this;
}

// Compares every setting, callback included, so two tweens that differ only in their message are
// not the same.
bool TweenArgs::sameAs(const TweenArgs& o) const {
    EaseType a = EaseType::linear, b = EaseType::linear;
    bool knownA = tryEaseFromName(easetype, a), knownB = tryEaseFromName(o.easetype, b);
    // Known ease names are compared by the type they stand for, so different spellings of one ease
    // match. If either is unknown, a and b mean nothing and the names are compared without case.
    bool sameEase = knownA && knownB ? a == b : lower(easetype) == lower(o.easetype);
    return value == o.value && x == o.x && y == o.y && z == o.z && time == o.time &&
           delay == o.delay && speed == o.speed && sameEase && looptype == o.looptype &&
           islocal == o.islocal && oncomplete == o.oncomplete &&
           oncompletetarget.get() == o.oncompletetarget.get() &&
           oncompleteparams == o.oncompleteparams;
}

} // namespace eng
