#pragma once
// Picks up an object under the finger, moves it with the pointer and, on release, puts it
// back where it was picked up; drop targets take it over while it is held. Used by the wash
// scene's clothes, piles, detergent bottles and payment coins and by the ironing tools. Press
// and release switch helper objects on and off by the object's tag or name.
#include "core/Notification.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/type_registry.h"

class Drag : public eng::Component {
    ENG_COMPONENT(Drag)
  public:
    eng::Vec3 screenPoint; ///< never assigned: its z (0) is the pointer's depth
    eng::Vec3 offset;      ///< object minus pointer world point, taken on press
    Notification ActionDownEvent, ActionMoveEvent, ActionUpEvent;
    eng::Vec3 Position;            ///< used by the iron only
    eng::ObjRef maskinteractedobj; ///< used by the iron only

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
    /// The ironing scene's shower and iron, which react while held.
    static bool isTool(const eng::Object& o);
    void release();
    // What the scenes add (the class is generic; these bodies are theirs): the pick-up click
    // (src/scenes/home/Drag_home.cpp), the reactions by tag (src/scenes/wash/Drag_wash.cpp),
    // and the ironing scene's shower and iron while held (src/scenes/ironing/Drag_tools.cpp).
    void pickUpSound();
    void pressByTag();
    void releaseByTag();
    void toolDown();
    void toolDrag();
    void toolUp();
    void showerDrag();
    void ironDrag();
    /// Smooth patches between the last frame's stamp and this one's, so a quick stroke leaves
    /// no gaps; they only show, the cloth's count goes on by one stamp a frame.
    void stampAlong(eng::Vec3 from, eng::Vec3 to);
    bool stampedLastFrame_ = false; ///< the iron's previous drag step stamped at `Position`
};
