#include "driver/DemoHand.h"

#include <algorithm>
#include <cmath>

namespace driver {

namespace {
// The hand sprite (130x160) drawn at 70 %: its fingertip is 6 px left of and 40 px above its
// centre at full size.
constexpr float kHandScale = 0.7f, kPressedScale = 0.62f;
constexpr eng::Vec2 kHandSize{130, 160}, kTipFromCentre{-6, 40};
constexpr float kTapRing = 54, kHoldRingGrowth = 96;
constexpr int kHoldPulseFrames = 40;    // one widening of the hold ring
constexpr float kTrailFade = 1.0f / 20; // a trail mark lasts a third of a second

eng::DrawItem circle(eng::Vec2 at, float size, eng::Color c) {
    eng::DrawItem d;
    d.sprite = "common/soft_circle";
    d.center = at;
    d.size = {size, size};
    d.color = c;
    return d;
}
} // namespace

void DemoHand::press(eng::Vec2 at) {
    at_ = at;
    shown_ = pressed_ = true;
    swiped_ = false;
    held_ = 0;
    trail_.clear();
}

void DemoHand::move(eng::Vec2 at) {
    shown_ = true;
    at_ = at;
}

void DemoHand::release(eng::Vec2 at) {
    shown_ = true;
    pressed_ = false;
    if (!swiped_) at_ = at;
    held_ = 0;
}

void DemoHand::hover(eng::Vec2 at) {
    shown_ = true;
    at_ = at;
}

std::vector<eng::Vec2> DemoHand::swipePath(eng::Vec2 delta, int steps) const {
    std::vector<eng::Vec2> path;
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        t = 1 - (1 - t) * (1 - t); // quick at first, as a flick is
        path.push_back(at_ + delta * t);
    }
    return path;
}

void DemoHand::swipeTo(eng::Vec2 at) {
    trail_.push_back({at_, 1});
    shown_ = true;
    swiped_ = true;
    at_ = at;
}

void DemoHand::tick() {
    if (pressed_) ++held_;
    for (Mark& m : trail_)
        m.life -= kTrailFade;
    std::erase_if(trail_, [](const Mark& m) { return m.life <= 0; });
}

eng::RenderList DemoHand::drawnOver(eng::RenderList frame) const {
    if (!shown_) return frame;
    for (const Mark& m : trail_)
        frame.items.push_back(circle(m.at, 18 + 22 * m.life, {1, 0.9f, 0.35f, 0.7f * m.life}));
    if (pressed_) {
        if (held_ > kHoldFrames) {
            // Held in place: a ring that keeps widening and fading, then starts again.
            float u = float((held_ - kHoldFrames) % kHoldPulseFrames) / kHoldPulseFrames;
            frame.items.push_back(circle(at_, kTapRing + kHoldRingGrowth * u,
                                         {1, 0.7f, 0.15f, 0.95f * (1 - u * 0.7f)}));
        }
        frame.items.push_back(circle(at_, kTapRing, {1, 0.9f, 0.35f, 0.8f}));
    }
    float s = pressed_ ? kPressedScale : kHandScale;
    eng::DrawItem hand;
    hand.sprite = "start/tap_hand";
    hand.center = at_ - kTipFromCentre * s;
    hand.size = kHandSize * s;
    frame.items.push_back(hand);
    return frame;
}

} // namespace driver
