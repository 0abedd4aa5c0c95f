#pragma once
// What the menus share: switching a list of controls on and off, and opening a configured link.
#include <string>
#include <vector>

#include "platform/object.h"

namespace menus {

/// Enables or disables, on every listed control, each of its 2D box collider, tap detector
/// (ClickedDetactorAds), interface button, 3D box collider and, with `withTapButton`, its tap
/// button; a control without one of them, or already destroyed, is skipped.
void setControlsEnabled(const std::vector<eng::ObjRef>& controls, bool enabled, bool withTapButton);

/// Opens `url` through the platform's link opener; an empty link (a configuration gap) is
/// reported as a warning naming `what` and opens nothing.
void openLink(const std::string& url, const std::string& what);

/// Shows `sprite` on the object's sprite renderer, or on its interface image when it has no
/// sprite renderer; throws SceneError when it has neither.
void showPicture(eng::Object& o, const std::string& sprite);

} // namespace menus
