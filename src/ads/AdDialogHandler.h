#pragma once
// The ad dialog of a menu scene: while it is open the buttons under it cannot be tapped and the
// banner is hidden; closing it shrinks it away, unlocks the buttons and shows the banner again.
#include <optional>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"

class AdDialogHandler : public eng::Component {
    ENG_COMPONENT(AdDialogHandler)
  public:
    std::vector<eng::ObjRef> Buttons; ///< locked while the dialog is open
    eng::ObjRef mainBanner;           ///< not used by the code
    eng::ObjRef adDialog;             ///< child 0 is the dialog's panel

    void ShowAdDialogHelper();
    void HideAdDialogHelper();
    void DisableAllButtons();
    void EnableAllButons();
    void DestroyBanner() {}
    void ShowBanner() {}
    eng::Routine ShowAdDialog();
    eng::Routine HideAdDialog();

  private:
    void lock(bool on);
    // The panel's scale as the scene made it; closing shrinks it to 0, so an opening puts it back.
    std::optional<eng::Vec3> panelScale_;
};
