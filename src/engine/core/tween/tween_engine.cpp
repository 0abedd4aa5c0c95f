/*
 * Moves, scales, rotates and shakes objects over time, and makes them jump along a path, one
 * update() per frame. A tween is split between tweens_ and rests_, which share one index, and
 * byObject_ lists those indexes for each object. add() stores a tween and begin() starts it, at
 * once or when its delay is over; step() then advances it and endCycle() finishes or repeats it
 * and sends its message. Ending a tween or jump only marks it dead, because callbacks may do so in
 * the middle of a pass. sweep() removes the dead and renumbers the slots, and so must not run
 * while update() is walking the lists.
 */
#include "eng/core/tween/tween_engine.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "engine/core/tween/tween.h"

namespace eng {

using internal::Jump;
using internal::Tween;
using internal::TweenOp;
using internal::TweenRest;

namespace {

// The cast holds only for handles that belong to an Object, which is what this file passes in.
Object* resolveObject(Handle h) {
    return static_cast<Object*>(Tracked::resolve(h));
}

/// Runs a callback so that whatever it throws is logged and goes no further.
template <class Fn> void guardedCallback(Fn&& fn, std::string_view what, Handle where) {
    // Looks the object up again by handle at the time of the error, since the callback may have
    // destroyed it before throwing.
    auto report = [&](const char* message) {
        Object* o = resolveObject(where);
        log::write(LogType::Exception, message,
                   "tween callback " + std::string(what) + " on '" +
                       (o ? o->path() : std::string("(destroyed)")) + "'");
    };
    try {
        fn();
    } catch (const std::exception& e) {
        report(e.what());
    } catch (...) {
        report("unknown exception");
    }
}

} // namespace

TweenEngine::TweenEngine(Random& rng) : rng_(rng) {}
TweenEngine::~TweenEngine() = default;

void TweenEngine::moveTo(Object& o, const TweenArgs& a) {
    add(o, TweenOp::moveTo, a);
}
void TweenEngine::moveFrom(Object& o, const TweenArgs& a) {
    add(o, TweenOp::moveFrom, a);
}
void TweenEngine::scaleTo(Object& o, const TweenArgs& a) {
    add(o, TweenOp::scaleTo, a);
}
void TweenEngine::scaleFrom(Object& o, const TweenArgs& a) {
    add(o, TweenOp::scaleFrom, a);
}
void TweenEngine::rotateTo(Object& o, const TweenArgs& a) {
    add(o, TweenOp::rotateTo, a);
}
void TweenEngine::rotateFrom(Object& o, const TweenArgs& a) {
    add(o, TweenOp::rotateFrom, a);
}
void TweenEngine::rotateBy(Object& o, const TweenArgs& a) {
    add(o, TweenOp::rotateBy, a);
}
void TweenEngine::shakeRotation(Object& o, const TweenArgs& a) {
    add(o, TweenOp::shakeRotation, a);
}

namespace {
// Puts the generation in the upper 32 bits and the index in the lower: generation 2 with index 5
// gives 8589934597. Two objects that use the same index one after the other thus get different
// keys.
uint64_t objectKey(Handle h) {
    return (uint64_t{h.generation} << 32) | h.index;
}
} // namespace

// Validates before anything is changed, so rejected arguments leave both the object and the lists
// as they were. Without a delay the tween begins inside this call, but its first progress comes
// with the next step().
void TweenEngine::add(Object& o, TweenOp op, const TweenArgs& args) {
    args.validate();
    Tween t;
    t.object = o.handle();
    t.op = op;
    t.ease = static_cast<uint8_t>(easeFromName(args.easetype));
    t.local = args.islocal;
    t.delayLeft = args.delay;
    TweenRest rest;
    rest.loop = args.looptype;
    rest.delay = args.delay;
    rest.args = std::make_unique<TweenArgs>(args);
    bool startsNow = args.delay <= 0;
    if (internal::isFrom(op)) {
        // A repeat of a running from-tween must not snap the object back either.
        if (startsNow && runningSame(t.object, op, args, tweens_.size())) return;
        // A from-tween puts the object at the given value straight away, even when a delay
        // follows, and keeps the value it had as the exact end to return to.
        Vec3 original = internal::readValue(o, op, t.local);
        internal::writeValue(o, op, t.local, internal::targetOver(original, args));
        rest.exactEnd = original;
    }
    // The slot is the index the tween is about to get. tweens_, rests_ and byObject_ have to grow
    // together, or the shared index would point at another tween's data.
    auto slot = static_cast<uint32_t>(tweens_.size());
    tweens_.push_back(t);
    rests_.push_back(std::move(rest));
    byObject_[objectKey(o.handle())].push_back(slot);
    if (startsNow) begin(slot, o);
}

// The early return keeps deadTweens_ exact when a tween is ended twice; sweep() decides by that
// count. The slot stays in place, so indexes held elsewhere remain valid.
void TweenEngine::kill(Tween& t) {
    if (!t.alive) return;
    t.alive = false;
    ++deadTweens_;
}

// Drops dead slots from the object's list on the way, and the whole entry once it is empty, so
// callers get null or at least one live slot. Do not call it while walking the same list.
std::vector<uint32_t>* TweenEngine::slotsOf(Handle object) {
    auto it = byObject_.find(objectKey(object));
    if (it == byObject_.end()) return nullptr;
    std::erase_if(it->second, [&](uint32_t s) { return !tweens_[s].alive; });
    if (it->second.empty()) {
        byObject_.erase(it);
        return nullptr;
    }
    return &it->second;
}

// A tween still in its first delay does not count as running, but one pausing between cycles does.
// Passing tweens_.size() as the exception excludes nothing, as add() does before its tween is
// stored.
bool TweenEngine::runningSame(Handle object, TweenOp op, const TweenArgs& args,
                              size_t except) const {
    auto it = byObject_.find(objectKey(object));
    if (it == byObject_.end()) return false;
    for (uint32_t j : it->second) {
        const Tween& u = tweens_[j];
        if (j != except && u.alive && u.phase != Tween::Phase::waiting && u.object == object &&
            u.op == op && rests_[j].args->sameAs(args))
            return true;
    }
    return false;
}

// Returns false when an equal tween is already going: the new one is dropped and the old one
// carries on undisturbed. Otherwise only started tweens with the same operation are replaced, so a
// moveTo and a scaleTo run side by side while a second moveTo ends the first.
bool TweenEngine::begin(size_t index, Object& o) {
    if (runningSame(tweens_[index].object, tweens_[index].op, *rests_[index].args, index)) {
        kill(tweens_[index]);
        return false;
    }
    // The new tween takes over where the old one stands; the old one sends nothing.
    Tween& t = tweens_[index];
    if (auto* slots = slotsOf(t.object))
        for (uint32_t j : *slots) {
            Tween& u = tweens_[j];
            if (j != index && u.phase != Tween::Phase::waiting && u.op == t.op) kill(u);
        }
    // Done here and not in add(), so a delayed tween is captured against the object as it is when
    // the delay has run out.
    internal::capture(t, rests_[index], o);
    t.phase = Tween::Phase::running;
    return true;
}

// Ends the object's tweens, waiting ones included, without sending their messages. Jumps are left
// alone; killJumps() ends those.
void TweenEngine::stop(Object& o) {
    if (auto* slots = slotsOf(o.handle())) {
        for (uint32_t j : *slots)
            kill(tweens_[j]);
        slots->clear();
    }
    // During a pass the sweep is left to the end of update(), which still holds indexes into the
    // lists.
    if (!updating_) sweep();
}

void TweenEngine::update(float gameDelta) {
    // A nested pass would step tweens twice in a frame and sweep the lists under the outer one.
    if (updating_) {
        log::error("TWEEN: update called from inside a tween callback; ignored");
        return;
    }
    updating_ = true;
    // Tweens and jumps started by callbacks during this pass wait for the next frame.
    size_t tweenCount = tweens_.size(), jumpCount = jumps_.size();
    // Each tween reaches its object through the handle table: once there are too many for the
    // caches, both are asked for some tweens ahead, so that their cache lines arrive while
    // earlier ones are worked (a table line holds four entries, so every fourth tween asks).
    // Fewer tweens stay cached and would only pay for the asking.
    constexpr size_t kTargetAhead = 6, kEntryAhead = 16, kFetchFrom = 8192;
    const bool fetchAhead = tweenCount >= kFetchFrom;
    // Walks by index, since a callback run from step() may add a tween and so move the whole list.
    for (size_t i = 0; i < tweenCount && i < tweens_.size(); ++i) {
        if (fetchAhead) {
            // At i = 8 this asks for the table entry of tween 24, while the request below asks for
            // the object of tween 14. The entry comes first because the object can be found only
            // through it.
            if (i % 4 == 0 && i + kEntryAhead < tweens_.size())
                Tracked::prefetchEntry(tweens_[i + kEntryAhead].object);
            if (i + kTargetAhead < tweens_.size() && tweens_[i + kTargetAhead].alive)
                Tracked::prefetchTarget(tweens_[i + kTargetAhead].object);
        }
        step(i, gameDelta);
    }
    // Jumps come after the tweens, so when both move one object in a frame, the jump's position is
    // the one that stays.
    for (size_t i = 0; i < jumpCount && i < jumps_.size(); ++i)
        stepJump(i, gameDelta);
    updating_ = false;
    sweep();
}

void TweenEngine::step(size_t index, float dt) {
    Tween& t = tweens_[index];
    if (!t.alive) return;
    Object* o = resolveObject(t.object);
    if (!o) {
        kill(t);
        return;
    }
    // An inactive object pauses its tweens: neither the delay nor the elapsed time advances until
    // it is active again.
    if (!o->activeInHierarchy()) return;
    double advance = dt;
    if (t.phase != Tween::Phase::running) {
        // With 0.01 s of delay left and a frame of 0.016 s, delayLeft becomes -0.006 and the tween
        // advances by 0.006 s in this same frame.
        t.delayLeft -= advance;
        if (t.delayLeft > 0) return;
        // The part of the frame after the delay counts towards the tween.
        advance = -t.delayLeft;
        t.delayLeft = 0;
        // Only the first delay leads to begin(). After a pause between cycles the tween was
        // captured long ago and just goes on.
        if (t.phase == Tween::Phase::waiting) {
            if (!begin(index, *o)) return;
        } else {
            t.phase = Tween::Phase::running;
        }
    }
    t.elapsed += advance;
    // A duration of zero fails this test and goes straight to the end of the cycle, so the
    // division never sees a zero.
    if (t.elapsed < t.duration) {
        internal::applyProgress(t, rests_[index], *o, static_cast<float>(t.elapsed / t.duration),
                                rng_);
        return;
    }
    endCycle(index, *o);
}

// Runs at the end of each cycle, and for a ping-pong at the end of each leg, so a repeating tween
// sends its message again every time.
void TweenEngine::endCycle(size_t index, Object& o) {
    Tween& t = tweens_[index];
    TweenRest& rest = rests_[index];
    internal::applyLegEnd(t, rest, o);
    switch (rest.loop) {
    case LoopType::none:
        // Only marks the tween, so complete() can still read its arguments below.
        kill(t);
        break;
    case LoopType::loop:
        internal::snapToStart(t, rest, o);
        break;
    case LoopType::pingPong:
        t.forward = !t.forward;
        break;
    }
    if (t.alive) {
        // The rest of the frame is not carried over: each cycle starts on a frame of its own.
        t.elapsed = 0;
        // The delay is served again before each cycle, not just before the first.
        t.delayLeft = rest.delay;
        t.phase = rest.delay > 0 ? Tween::Phase::cycleDelay : Tween::Phase::running;
    }
    // Comes last: the callback may move tweens_ and rests_, after which t and rest would dangle,
    // and it should find the tween already set for its next cycle.
    complete(index);
}

void TweenEngine::complete(size_t index) {
    // The callback may add tweens (moving the list) or end any of them, this one included;
    // the arguments live on the heap and are swept only after the pass.
    const Tween& t = tweens_[index];
    const TweenArgs* a = rests_[index].args.get();
    if (a->oncomplete.empty()) return;
    // Without a target of its own the message goes to the tweened object. A target that is set but
    // no longer resolves does not fall back to it: nothing is sent.
    Handle target = a->oncompletetarget.handle() ? a->oncompletetarget.handle() : t.object;
    Object* receiver = resolveObject(target);
    if (!receiver) return;
    guardedCallback([&] { receiver->sendMessage(a->oncomplete, a->oncompleteparams); },
                    a->oncomplete, target);
}

// The path starts from where the object is at this call, while the first movement comes with an
// update. An object may have several jumps at once, as none is replaced here. onComplete runs on
// landing only, not when the jump is killed.
JumpId TweenEngine::jump(Object& o, Vec3 worldTarget, float height, int jumps, float duration,
                         bool snapping, std::string ease, std::function<void()> onComplete) {
    if (jumps < 1)
        throw TweenArgsError("TWEEN: a jump needs at least one hop, got " + std::to_string(jumps));
    if (!std::isfinite(duration) || duration < 0)
        throw TweenArgsError("TWEEN: jump duration must be a finite number >= 0");
    if (!std::isfinite(height) || !std::isfinite(worldTarget.x) || !std::isfinite(worldTarget.y) ||
        !std::isfinite(worldTarget.z))
        throw TweenArgsError("TWEEN: jump target and height must be finite numbers");
    Jump j;
    j.id = JumpId{nextJump_++};
    // Zero is skipped when the counter wraps, because an empty id stands for no jump.
    if (nextJump_ == 0) nextJump_ = 1;
    j.object = o.handle();
    j.path.start = o.position();
    j.path.target = worldTarget;
    j.path.height = height;
    j.path.hops = jumps;
    j.path.snapping = snapping;
    j.path.ease = easeFromName(ease);
    j.duration = duration;
    j.onComplete = std::move(onComplete);
    JumpId id = j.id;
    jumps_.push_back(std::move(j));
    return id;
}

bool TweenEngine::isJumping(JumpId id) const {
    if (!id) return false;
    // The object is checked too, so the answer is false as soon as it is gone, even before
    // stepJump() has marked the jump dead.
    for (auto& j : jumps_)
        if (j.id == id) return j.alive && resolveObject(j.object);
    return false;
}

void TweenEngine::killJump(JumpId id) {
    for (auto& j : jumps_)
        if (j.id == id) j.alive = false;
    if (!updating_) sweep();
}

void TweenEngine::killJumps(Object& o) {
    Handle h = o.handle();
    for (auto& j : jumps_)
        if (j.object == h) j.alive = false;
    if (!updating_) sweep();
}

// Unlike step(), this does not ask whether the object is active, so jumps go on for inactive ones.
void TweenEngine::stepJump(size_t index, float dt) {
    Jump& j = jumps_[index];
    if (!j.alive) return;
    Object* o = resolveObject(j.object);
    if (!o) {
        j.alive = false;
        return;
    }
    j.elapsed += dt;
    // A zero duration counts as finished at once, which also avoids dividing by zero.
    float fraction = j.duration > 0 ? static_cast<float>(j.elapsed / j.duration) : 1.0f;
    o->setPosition(j.path.at(fraction));
    if (fraction < 1) return;
    j.alive = false;
    if (!j.onComplete) return;
    // Moved out first: the callback may start jumps, which moves the list.
    auto done = std::move(j.onComplete);
    guardedCallback(done, "onComplete", o->handle());
}

// Tweens waiting out a delay are counted; dead ones not yet swept are not.
size_t TweenEngine::count() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t.alive; }) +
        std::count_if(jumps_.begin(), jumps_.end(), [](auto& j) { return j.alive; }));
}

size_t TweenEngine::count(const Object& o) const {
    Handle h = o.handle();
    size_t n = 0;
    if (auto it = byObject_.find(objectKey(h)); it != byObject_.end())
        for (uint32_t j : it->second)
            n += tweens_[j].alive ? 1 : 0;
    return n + static_cast<size_t>(std::count_if(jumps_.begin(), jumps_.end(), [h](auto& j) {
               return j.alive && j.object == h;
           }));
}

// Emptying byObject_ during a pass is harmless to update(), which goes by index and skips what is
// dead.
void TweenEngine::clear() {
    for (auto& t : tweens_)
        kill(t);
    byObject_.clear();
    for (auto& j : jumps_)
        j.alive = false;
    if (!updating_) sweep();
}

void TweenEngine::sweep() {
    // Jumps can be erased on every sweep because they are found by id or object, so no index needs
    // renumbering.
    std::erase_if(jumps_, [](const Jump& j) { return !j.alive; });
    // Compacting only once the gaps are as many as the live tweens keeps its cost, the slot
    // renumbering included, at a constant share of each tween's life.
    if (deadTweens_ == 0 || deadTweens_ * 2 < tweens_.size()) return;
    // Maps old slots to new ones, with UINT32_MAX for the dead. Live, dead, live gives 0,
    // UINT32_MAX, 1, so an object's list {0, 2} becomes {0, 1}.
    newSlot_.resize(tweens_.size());
    uint32_t kept = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (!tweens_[i].alive) {
            newSlot_[i] = UINT32_MAX;
            continue;
        }
        newSlot_[i] = kept;
        // kept never runs ahead of i, so a live tween is written only over a slot that has already
        // been dealt with.
        if (kept != i) {
            tweens_[kept] = tweens_[i];
            rests_[kept] = std::move(rests_[i]);
        }
        ++kept;
    }
    tweens_.resize(kept);
    rests_.resize(kept);
    deadTweens_ = 0;
    for (auto it = byObject_.begin(); it != byObject_.end();) {
        auto& slots = it->second;
        size_t n = 0;
        // Rewrites the list in place and in order; lists left empty are erased so that ended
        // objects do not pile up in the map.
        for (uint32_t s : slots)
            if (newSlot_[s] != UINT32_MAX) slots[n++] = newSlot_[s];
        slots.resize(n);
        it = n == 0 ? byObject_.erase(it) : std::next(it);
    }
}

} // namespace eng
