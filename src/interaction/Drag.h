#pragma once
// Picks up an object under the finger, moves it with the pointer and, on release, puts it
// back where it was picked up; drop targets take it over while it is held. What a held object
// does beyond that (sounds, looks, the tools' work) is the scenes' own: each scene folder
// registers its reactions at their places (docs/game.md lists them).
#include <string_view>
#include <vector>

#include "core/Notification.h"
#include "eng/core/component.h"
#include "eng/core/math.h"
#include "eng/core/type_registry.h"

class Drag : public eng::Component {
    ENG_COMPONENT(Drag)
  public:
    eng::Vec3 screenPoint; ///< never assigned: its z (0) is the pointer's depth
    eng::Vec3 offset;      ///< object minus pointer world point, taken on press
    Notification ActionDownEvent, ActionMoveEvent, ActionUpEvent;
    eng::Vec3 Position;            ///< used by the iron only
    eng::ObjRef maskinteractedobj; ///< used by the iron only
    bool stampedLastFrame = false; ///< the iron's previous drag step stamped at `Position`

    /// What a scene adds to every drag; each step may be left out. They run in their places'
    /// order within each moment of the drag.
    struct Reactions {
        using Step = void (*)(Drag& self);
        Step pickedUp = nullptr; ///< on press, as the object is lifted
        Step pressed = nullptr;  ///< on press, once the helpers are switched on
        Step moving = nullptr;   ///< each drag step, before the move listeners hear of it
        Step moved = nullptr;    ///< each drag step, after them
        Step released = nullptr; ///< on release, once the object is back and the helpers off
    };
    /// Adds a scene's reactions to every drag at `place`.
    static bool Register(int place, std::string_view name, Reactions reactions);
    /// The reactions' names in order.
    static std::vector<std::string_view> Order();

    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

    /// The finger holds this object now (between its press and its release).
    bool held() const { return held_; }
    /// Lets go of a held object as a release would, before its drag is taken away, so it goes
    /// back to its place instead of staying wherever the finger lets go.
    void cancelHold();

  private:
    bool held_ = false;
    void release();
    void react(Reactions::Step Reactions::*moment);
};
