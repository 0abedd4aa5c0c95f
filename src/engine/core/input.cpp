/*
 * Turns pointer, back and quit events into held and pressed state, finished swipes and back
 * handling. beginFrame clears the per-frame results, feed then records events in arrival order,
 * and dispatchSwipes and the back methods use what feed left behind. The held state, position and
 * quit flag carry over between frames. Listeners and back handlers are stored with an owner handle
 * and are skipped or dropped once that handle no longer resolves.
 */
#include "eng/core/input.h"

#include <algorithm>
#include <cmath>

namespace eng {

void SwipeDetector::down(Vec2 p, double t) {
    start_ = p;
    startTime_ = t;
}

bool SwipeDetector::up(Vec2 p, double t, Swipe& out) const {
    Vec2 d = p - start_;
    float secs = static_cast<float>(t - startTime_);
    // A drag that is too short or too slow leaves `out` untouched.
    if (d.length() < minDistance || secs > maxSeconds) return false;
    out.delta = d;
    out.start = start_;
    out.end = p;
    out.seconds = secs;
    // The longer axis decides and a tie goes to the horizontal: (30, -30) is Right, (10, -30) is
    // Down.
    if (std::fabs(d.x) >= std::fabs(d.y))
        out.direction = d.x > 0 ? Swipe::Direction::Right : Swipe::Direction::Left;
    else
        out.direction = d.y > 0 ? Swipe::Direction::Up : Swipe::Direction::Down;
    return true;
}

void Input::beginFrame() {
    pressed_ = back_ = backTaken_ = false;
    swipes_.clear();
    steps_.clear();
}

void Input::feed(const InputEvent& e, double realTime) {
    switch (e.type) {
    case InputEvent::Type::PointerDown:
        // Dropping the second press keeps the swipe's first start point and time.
        if (held_) return; // one pointer at a time
        held_ = pressed_ = true;
        pos_ = e.screen;
        detector_.down(e.screen, realTime);
        steps_.push_back({e.type, e.screen});
        break;
    case InputEvent::Type::PointerMove:
        pos_ = e.screen;
        steps_.push_back({e.type, e.screen});
        break;
    case InputEvent::Type::PointerUp: {
        // Without an accepted press the detector would measure from an old start point.
        if (!held_) return;
        held_ = false;
        pos_ = e.screen;
        steps_.push_back({e.type, e.screen});
        Swipe s;
        if (detector_.up(e.screen, realTime, s)) swipes_.push_back(s);
        break;
    }
    case InputEvent::Type::Back:
        back_ = true;
        break;
    case InputEvent::Type::Quit:
        quit_ = true;
        break;
    }
}

void Input::addSwipeListener(Handle owner, SwipeListener fn) {
    listeners_.push_back({owner, std::move(fn)});
}

void Input::dispatchSwipes() {
    // Runs before the early return, so dead owners are dropped on frames without swipes too.
    std::erase_if(listeners_, [](const Listener& l) { return !Tracked::resolve(l.owner); });
    if (swipes_.empty()) return;
    auto copy = listeners_; // a listener may add another
    // Owners are resolved again before each call because an earlier listener may have destroyed
    // one.
    for (auto& s : swipes_)
        for (auto& l : copy)
            if (Tracked::resolve(l.owner)) l.fn(s);
}

void Input::pushBackHandler(Handle owner, BackHandler fn) {
    // Registering again replaces the owner's entry and makes it the newest, which matters when
    // ranks tie.
    removeBackHandler(owner);
    backHandlers_.push_back({owner, std::move(fn)});
}

void Input::removeBackHandler(Handle owner) {
    std::erase_if(backHandlers_, [&](const BackEntry& e) { return e.owner == owner; });
}

std::vector<Handle> Input::backHandlerOwners() const {
    std::vector<Handle> out;
    for (auto& e : backHandlers_)
        if (Tracked::resolve(e.owner)) out.push_back(e.owner);
    return out;
}

Input::BackHandler Input::takeBackForTopHandler(const BackRank& rank,
                                                const BackEligible& eligible) {
    std::erase_if(backHandlers_, [](const BackEntry& e) { return !Tracked::resolve(e.owner); });
    if (!backPressed()) return {};
    const BackEntry* top = nullptr;
    std::pair<int, int> topRank;
    for (auto& e : backHandlers_) { // oldest first: a later equal is newer and wins
        if (eligible && !eligible(e.owner)) continue;
        auto r = rank(e.owner);
        if (!top || r >= topRank) {
            top = &e;
            topRank = r;
        }
    }
    if (!top) return {};
    // Set only once a handler is chosen, so a press that no handler claims is still there for
    // takeBack.
    backTaken_ = true;
    return top->fn;
}

bool Input::takeBack() {
    if (!backPressed()) return false;
    backTaken_ = true;
    return true;
}

} // namespace eng
