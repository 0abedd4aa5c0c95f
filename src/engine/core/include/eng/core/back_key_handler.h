#pragma once
// A pop-up's answer to the back key: while this component is active and enabled it is one of the
// input's back-key handlers, and a back press that reaches it sends `message` to `target` (with
// `argument` when it is not 0), as the pop-up's close control would. The handler whose object
// draws highest (its highest renderer, itself or below; the newest of equals) takes the press, so
// one press closes the pop-up on top and nothing beneath reacts. With no message the press is
// only taken: a pop-up that has no way back keeps the key from what is under it.
// A modal pop-up also keeps the pointer: while the top modal handler is live, a press reaches
// only objects under its object (or under one named in `alsoReachable`); nothing behind it reacts.
#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

namespace eng {

class BackKeyHandler : public Component {
    ENG_COMPONENT(BackKeyHandler)
  public:
    ObjRef target;
    std::string message;
    int argument = 0;
    bool modal = false; ///< while live, only this pop-up's own controls take the pointer
    /// Names of objects outside the pop-up whose subtrees still take the pointer while it is up
    /// (controls it shows elsewhere, such as coins it drops into another bar).
    std::vector<std::string> alsoReachable;
    void onEnable() override;
    void onDisable() override;
    /// What a back press that reaches this handler does.
    void onBack();
    /// Enables or disables the handler of a pop-up that stays active while hidden (one that
    /// slides in and out); an object without one is left alone.
    static void setShown(Object& popUp, bool shown);
    /// Whether a press on `o` may reach it past this modal pop-up.
    bool lets(const Object& o) const;
};

} // namespace eng
