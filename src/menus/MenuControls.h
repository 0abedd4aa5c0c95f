#pragma once
// What the menus share: switching a list of controls on and off, and opening a configured link.
#include <functional>
#include <string>
#include <vector>

#include "eng/core/object.h"

namespace menus {

/// Enables or disables, on every listed control, each of its 2D box collider, tap detector
/// (ClickedDetactorAds), interface button, 3D box collider and, with `withTapButton`, its tap
/// button; a control without one of them, or already destroyed, is skipped.
void setControlsEnabled(const std::vector<eng::ObjRef>& controls, bool enabled, bool withTapButton);

/// The one way out of the game: runs `leave` (opening a link, the share sheet) at once, or, with
/// the parents' gate on ("parental_gate" in the configuration), only once a grown-up passed it.
/// `what` names the way out in the log ("store (rate us)", "share").
void leaveGame(const std::string& what, std::function<void()> leave);

/// Opens `url` through the platform's link opener, behind the parents' gate; an empty link (a
/// configuration gap) is reported as a warning naming `what` and opens nothing. `opened` runs
/// only once the link really opened (the gate passed and the system took it).
void openLink(const std::string& url, const std::string& what,
              std::function<void()> opened = nullptr);

/// Opens the store page where the player rates the game; "RateUs" is stored as 1 only when it
/// really opened, so a parents' gate that was not passed leaves the prompt to come again.
void openStoreToRate(const std::string& url);

/// Places a code-made interface panel (the gate, the parents' corner) over the whole view,
/// wherever the camera looks and however far it is zoomed.
void coverView(eng::Object& panel);

/// Shows `sprite` on the object's sprite renderer, or on its interface image when it has no
/// sprite renderer; throws SceneError when it has neither.
void showPicture(eng::Object& o, const std::string& sprite);

} // namespace menus
