#pragma once
// The parents' switch for error reports in the home settings pop-up: shows whether reports go
// out and flips the stored choice, behind the parents' gate when that is on.
#include <string>

#include "platform/component.h"
#include "platform/translations.h"
#include "platform/type_registry.h"

class ReportsToggle : public eng::Component {
    ENG_COMPONENT(ReportsToggle)
  public:
    std::string onSprite = "common/button_wide_green", offSprite = "common/button_wide_red";
    std::string onText = N_("Reports on"), offText = N_("Reports off");
    eng::ObjRef label; ///< a TextMesh that says the state

    void start() override;
    /// Bound to the control's tap: asks the gate (when on), then flips the choice.
    void Toggle();
    /// Shows the stored choice.
    void Show();
};
