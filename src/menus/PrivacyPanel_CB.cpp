/*
 * Blocks the home menu until acceptance is stored. On start the panel either hides itself or
 * disables the menu's buttons; accepting enables them again and stores the answer. Both paths use
 * MainMenuButton::ins, which must be set by then.
 */
#include "menus/PrivacyPanel_CB.h"

#include "ads/AssignAdIds_CB.h"
#include "eng/core/world.h"
#include "eng/services/settings_store.h"
#include "menus/MainMenuButton.h"
#include "menus/MenuControls.h"

void PrivacyPanel_CB::start() {
    // Compares with the value acceptance writes; any other number brings the panel back.
    if (eng::settings().getInt("PrivacyPolicy") == 1) {
        object().setActive(false);
        return;
    }
    MainMenuButton::ins->DisableAllButtons();
}

void PrivacyPanel_CB::VisitWebsite() {
    menus::openLink(AssignAdIds_CB::instance->privacypolicy, "privacy policy");
}

void PrivacyPanel_CB::AcceptOurPrivacyPolicy() {
    MainMenuButton::ins->EnableAllButons();
    eng::settings().setInt("PrivacyPolicy", 1);
    // The accepted panel must not stay over the menu it no longer blocks.
    object().setActive(false);
}

ENG_REGISTER(PrivacyPanel_CB) {
    t.method("VisitWebsite", &PrivacyPanel_CB::VisitWebsite)
        .method("AcceptOurPrivacyPolicy", &PrivacyPanel_CB::AcceptOurPrivacyPolicy);
}
