#pragma once
// Pointer, back key and swipes of the current frame, fed from backend events, and the stack of
// back-key handlers that lets the newest pop-up take a back press.
#include <functional>
#include <utility>
#include <vector>

#include "eng/core/handle.h"
#include "eng/core/input_event.h"
#include "eng/core/math.h"

namespace eng {

struct Swipe {
    enum class Direction { Left, Right, Up, Down };
    Direction direction;
    Vec2 delta;      ///< screen movement in design pixels (y up)
    Vec2 start, end; ///< screen points
    float seconds;   ///< how long the finger moved
};

/// Reports a release as a swipe when it moved far and fast enough.
class SwipeDetector {
  public:
    float minDistance = 60; ///< design pixels
    float maxSeconds = 0.8f;
    void down(Vec2 p, double t);
    /// The swipe this release makes, if any.
    bool up(Vec2 p, double t, Swipe& out) const;

  private:
    Vec2 start_;
    double startTime_ = 0;
};

class Input {
  public:
    /// Starts a frame: clears the per-frame flags.
    void beginFrame();
    void feed(const InputEvent& e, double realTime);

    bool pointerHeld() const { return held_; }
    bool pointerPressed() const { return pressed_; } ///< went down this frame
    Vec2 pointerPosition() const { return pos_; }    ///< design pixels
    /// The back key went up this frame and no back-key handler took the press.
    bool backPressed() const { return back_ && !backTaken_; }
    bool quitRequested() const { return quit_; }
    const std::vector<Swipe>& swipes() const { return swipes_; }
    SwipeDetector& swipeDetector() { return detector_; }

    using SwipeListener = std::function<void(const Swipe&)>;
    /// Calls `fn` for each swipe while `owner` lives.
    void addSwipeListener(Handle owner, SwipeListener fn);
    /// Delivers this frame's swipes to the listeners.
    void dispatchSwipes();
    /// Injects a swipe as the touch library reports it (the driver's `swipe`).
    void injectSwipe(const Swipe& s) { swipes_.push_back(s); }

    /// Back-key handlers: a back press goes to the live handler drawn on top (by `rank`, the
    /// newest of equals) and is then taken, so backPressed() reads false for the rest of the
    /// frame and nothing beneath (a pop-up under it, a menu that polls the key) reacts to it.
    /// An owner has one entry: pushing it again makes it the newest.
    using BackHandler = std::function<void()>;
    void pushBackHandler(Handle owner, BackHandler fn);
    void removeBackHandler(Handle owner);
    /// The owners of the live back-key handlers, oldest first.
    std::vector<Handle> backHandlerOwners() const;
    /// How high an owner is drawn; a larger key is on top.
    using BackRank = std::function<std::pair<int, int>(Handle owner)>;
    /// Which owners may take a press now (those a modal pop-up leaves reachable).
    using BackEligible = std::function<bool(Handle owner)>;
    /// Takes this frame's back press for the top live eligible handler and returns that handler,
    /// or an empty function when there was no untaken press or no such handler (the engine runs
    /// it).
    BackHandler takeBackForTopHandler(const BackRank& rank, const BackEligible& eligible = {});
    /// Takes this frame's back press for the caller: true once per press, for the first caller.
    bool takeBack();

    /// The ordered pointer steps of this frame, as the engine dispatches them.
    struct Step {
        InputEvent::Type type;
        Vec2 screen;
    };
    const std::vector<Step>& steps() const { return steps_; }

  private:
    bool held_ = false, pressed_ = false, back_ = false, quit_ = false;
    bool backTaken_ = false;
    Vec2 pos_;
    std::vector<Swipe> swipes_;
    std::vector<Step> steps_;
    SwipeDetector detector_;
    struct Listener {
        Handle owner;
        SwipeListener fn;
    };
    std::vector<Listener> listeners_;
    struct BackEntry {
        Handle owner;
        BackHandler fn;
    };
    std::vector<BackEntry> backHandlers_; ///< oldest first
};

} // namespace eng
