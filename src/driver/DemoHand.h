#pragma once
// The demo's hand over the game: where the finger is, whether it presses and for how long, and
// the path of a swipe. A tap is a short press; a press held in place shows a ring that keeps
// widening, so a press-and-hold reads as one; a swipe leaves a fading trail behind the hand.
#include <vector>

#include "eng/core/render_list.h"

namespace driver {

class DemoHand {
  public:
    /// The finger goes down at `at` (design pixels).
    void press(eng::Vec2 at);
    /// The pressed finger moves to `at` (a drag).
    void move(eng::Vec2 at);
    /// The finger lifts at `at`; after a swipe it lifts where the swipe ended.
    void release(eng::Vec2 at);
    /// The places a swipe of `delta` passes through in `steps` frames, from where the finger
    /// is; the hand follows them as they are drawn with `swipeTo`.
    std::vector<eng::Vec2> swipePath(eng::Vec2 delta, int steps) const;
    /// One step of a swipe: the hand at `at`, the way it came drawn as a trail.
    void swipeTo(eng::Vec2 at);
    /// One game frame passed: a held press grows older, a trail fades.
    void tick();
    /// Shows the hand without pressing (gliding to the next press).
    void hover(eng::Vec2 at);

    eng::Vec2 at() const { return at_; }
    bool shown() const { return shown_; }
    bool pressed() const { return pressed_; }
    /// Frames the current press has lasted.
    int heldFrames() const { return held_; }
    /// `frame` with the hand drawn over it.
    eng::RenderList drawnOver(eng::RenderList frame) const;

    /// A press lasting more frames than this is drawn as a hold.
    static constexpr int kHoldFrames = 8;

  private:
    eng::Vec2 at_{640, 200};
    bool shown_ = false, pressed_ = false, swiped_ = false;
    int held_ = 0;
    struct Mark {
        eng::Vec2 at;
        float life; // 1 fresh .. 0 gone
    };
    std::vector<Mark> trail_;
};

} // namespace driver
