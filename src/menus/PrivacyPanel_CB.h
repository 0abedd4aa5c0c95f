#pragma once
// The privacy panel of the home scene: until the player accepts it, it is the only thing on the
// menu that works.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class PrivacyPanel_CB : public eng::Component {
    ENG_COMPONENT(PrivacyPanel_CB)
  public:
    void start() override;
    /// Opens the privacy policy page.
    void VisitWebsite();
    /// Unblocks the menu, remembers the answer and closes the panel.
    void AcceptOurPrivacyPolicy();
};
