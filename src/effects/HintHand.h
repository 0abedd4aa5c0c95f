#pragma once
// A hand that shows a stuck player what to do next: after `idleSeconds` of game time without a
// touch or a change in what comes next, it taps on the next thing or drags from it to where it
// goes, until the player touches the screen. Each scene says what comes next through a small
// function it registers for its build index (Register); the hand keeps out of the way while a
// finger is held and while one of the scene's `popups` is open.
#include <functional>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

/// What a scene wants done next: a tap on `from`, or, with `to` set, `from` dragged onto `to`.
struct NextMove {
    eng::ObjRef from;
    eng::ObjRef to;
    explicit operator bool() const { return static_cast<bool>(from); }
    bool operator==(const NextMove& o) const {
        return from.handle() == o.from.handle() && to.handle() == o.to.handle();
    }
};

class HintHand : public eng::Component {
    ENG_COMPONENT(HintHand)
  public:
    float idleSeconds = 8; ///< the configuration's "hints.idleSeconds" overrides it at start
    /// Pop-ups of the scene: one counts as open while it is active and, when it carries a
    /// back-key handler (pop-ups that slide in stay active), while that handler is enabled.
    std::vector<eng::ObjRef> popups;

    using Next = std::function<NextMove()>;
    /// The scene with build index `scene` answers "what is next?" with `next` (at start-up).
    static bool Register(int scene, Next next);
    /// What the current scene wants done next, or nothing.
    static NextMove Ask();

    void start() override;
    void update() override;
    /// The hand is showing a move.
    bool showing() const { return showing_; }

  private:
    bool popupOpen() const;
    void place(const NextMove& move);
    void hide();

    NextMove last_;
    float idle_ = 0;  ///< game seconds since the last touch or change of the next move
    float cycle_ = 0; ///< seconds into the hand's gesture
    float askIn_ = 0; ///< real seconds until the scene is asked again
    bool showing_ = false;
};

// Small tests the scenes' "what is next?" functions share. They never throw: a scene without
// the object simply has no next move there.
namespace hint {
/// Active, with an enabled collider of either kind.
bool CanTouch(const eng::Object* o);
/// Touchable, and its tap button is enabled.
bool CanTap(const eng::Object* o);
/// The active object of that name, or null.
eng::Object* Named(const char* name);
NextMove Tap(eng::Object& o);
NextMove Drag(eng::Object& from, eng::Object& to);
} // namespace hint
