#include "engine/core/tween/tween.h"

#include <cmath>

#include "eng/core/object.h"
#include "eng/core/random.h"

namespace eng::internal {

namespace {

float wrap360(float a) {
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}

bool isTurnless(float degrees) {
    return std::fmod(degrees, 360.0f) == 0;
}

/// The end angle moved by whole turns so that the axis turns at most 180 degrees; an end
/// already within reach is kept exactly as given.
float shortestEnd(float start, float end) {
    float d = end - start;
    if (std::fabs(d) <= 180.0f) return end;
    return end - 360.0f * std::round(d / 360.0f);
}

/// Local Euler angles after turning `turn` degrees about the object's own axes. Where adding
/// the angles gives the same rotation (turns about z, or about the one axis the start leaves
/// unmixed) the sum is used so that the numbers come out exact; otherwise the composed
/// rotation.
Vec3 turnedEuler(Vec3 start, Vec3 turn) {
    bool tx = !isTurnless(turn.x), ty = !isTurnless(turn.y), tz = !isTurnless(turn.z);
    bool startX0 = wrap360(start.x) == 0, startZ0 = wrap360(start.z) == 0;
    bool additive =
        (!tx && !ty) || (tx && !ty && !tz && startZ0) || (ty && !tx && !tz && startX0 && startZ0);
    if (additive)
        return {wrap360(start.x + turn.x), wrap360(start.y + turn.y), wrap360(start.z + turn.z)};
    return (Quat::fromEuler(start) * Quat::fromEuler(turn)).toEuler();
}

} // namespace

Vec3 readValue(const Object& o, TweenOp op, bool local) {
    switch (op) {
    case TweenOp::moveTo:
    case TweenOp::moveFrom:
        return local ? o.localPosition() : o.position();
    case TweenOp::scaleTo:
    case TweenOp::scaleFrom:
        return o.localScale();
    case TweenOp::rotateTo:
    case TweenOp::rotateFrom:
        return local ? o.localEuler() : o.euler();
    case TweenOp::rotateBy:
    case TweenOp::shakeRotation:
        return o.localEuler();
    }
    return {};
}

void writeValue(Object& o, TweenOp op, bool local, Vec3 v) {
    switch (op) {
    case TweenOp::moveTo:
    case TweenOp::moveFrom:
        if (local)
            o.setLocalPosition(v);
        else
            o.setPosition(v);
        return;
    case TweenOp::scaleTo:
    case TweenOp::scaleFrom:
        o.setLocalScale(v);
        return;
    case TweenOp::rotateTo:
    case TweenOp::rotateFrom:
        if (local)
            o.setLocalEuler(v);
        else
            o.setEuler(v);
        return;
    case TweenOp::rotateBy:
    case TweenOp::shakeRotation:
        o.setLocalEuler(v);
        return;
    }
}

Vec3 targetOver(Vec3 base, const TweenArgs& args) {
    Vec3 v = args.value.value_or(base);
    if (args.x) v.x = *args.x;
    if (args.y) v.y = *args.y;
    if (args.z) v.z = *args.z;
    return v;
}

void capture(Tween& t, TweenRest& rest, const Object& o) {
    const TweenArgs& a = *rest.args;
    t.start = readValue(o, t.op, t.local);
    rest.applied = {};
    t.forward = true;
    t.elapsed = 0;
    // Distance for speed: -1 where speed has no meaning (shake runs for its time).
    float distance = -1;
    switch (t.op) {
    case TweenOp::moveTo:
    case TweenOp::scaleTo:
        rest.exactEnd = targetOver(t.start, a);
        [[fallthrough]];
    case TweenOp::moveFrom:
    case TweenOp::scaleFrom:
        t.end = rest.exactEnd;
        distance = (t.end - t.start).length();
        break;
    case TweenOp::rotateTo:
        rest.exactEnd = targetOver(t.start, a);
        [[fallthrough]];
    case TweenOp::rotateFrom:
        t.end = {shortestEnd(t.start.x, rest.exactEnd.x), shortestEnd(t.start.y, rest.exactEnd.y),
                 shortestEnd(t.start.z, rest.exactEnd.z)};
        distance = (t.end - t.start).length();
        break;
    case TweenOp::rotateBy:
        t.end = targetOver({}, a) * 360.0f;
        rest.exactEnd = turnedEuler(t.start, t.end);
        distance = t.end.length();
        break;
    case TweenOp::shakeRotation:
        t.end = targetOver({}, a);
        rest.exactEnd = t.start;
        break;
    }
    t.duration = a.speed && distance >= 0 ? distance / *a.speed : a.time;
}

void applyProgress(Tween& t, TweenRest& rest, Object& o, float p, Random& rng) {
    float u = t.forward ? p : 1 - p;
    switch (t.op) {
    case TweenOp::shakeRotation: {
        // The ease does not apply: the shake fades linearly with progress.
        Vec3 amp = t.end * (1 - u);
        Vec3 r{rng.range(-amp.x, amp.x), rng.range(-amp.y, amp.y), rng.range(-amp.z, amp.z)};
        o.setLocalRotation(Quat::fromEuler(t.start) * Quat::fromEuler(r));
        return;
    }
    case TweenOp::rotateBy: {
        // Incremental, so that other rotations applied meanwhile are kept.
        Vec3 angles = t.end * ease(t.easeType(), u);
        Vec3 step = angles - rest.applied;
        rest.applied = angles;
        o.setLocalRotation(o.localRotation() * Quat::fromEuler(step));
        return;
    }
    case TweenOp::moveTo:
    case TweenOp::moveFrom:
        // The common case, written straight rather than through writeValue's second switch.
        if (!t.local) {
            o.setPosition(t.start + (t.end - t.start) * ease(t.easeType(), u));
            return;
        }
        [[fallthrough]];
    default:
        writeValue(o, t.op, t.local, t.start + (t.end - t.start) * ease(t.easeType(), u));
        return;
    }
}

void applyLegEnd(Tween& t, TweenRest& rest, Object& o) {
    bool atEnd = t.forward && easeEnd(t.easeType()) != 0;
    if (t.op == TweenOp::rotateBy) rest.applied = atEnd ? t.end : Vec3{};
    writeValue(o, t.op, t.local, atEnd ? rest.exactEnd : t.start);
}

void snapToStart(const Tween& t, TweenRest& rest, Object& o) {
    rest.applied = {};
    writeValue(o, t.op, t.local, t.start);
}

} // namespace eng::internal
