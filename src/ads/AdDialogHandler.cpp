/*
 * Opens and closes the ad dialog with two routines, each of which first stops the other so that
 * the latest request wins. Opening locks the buttons at once but shows the panel a second later;
 * closing unlocks them at once and puts the dialog away after the shrink. Both rely on the panel
 * scale remembered by whichever runs first.
 */
#include "ads/AdDialogHandler.h"

#include "ads/AssignAdIds_CB.h"
#include "ads/ClickedDetactorAds.h"
#include "eng/core/colliders.h"
#include "eng/core/log.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"

namespace {
// These names tie startRoutine and stopRoutine to the routines registered at the end, so both
// places use the same constants.
constexpr const char* kShow = "ShowAdDialog";
constexpr const char* kHide = "HideAdDialog";
} // namespace

void AdDialogHandler::ShowAdDialogHelper() {
    startRoutine(kShow);
}

void AdDialogHandler::HideAdDialogHelper() {
    startRoutine(kHide);
}

// The argument is the enabled state: false blocks taps, true allows them. Empty references and
// missing components are skipped.
void AdDialogHandler::lock(bool on) {
    for (auto& ref : Buttons) {
        eng::Object* b = ref.get();
        if (!b) continue;
        if (auto* c = b->tryGet<eng::BoxCollider2D>()) c->setEnabled(on);
        if (auto* d = b->tryGet<ClickedDetactorAds>()) d->setEnabled(on);
    }
}

void AdDialogHandler::DisableAllButtons() {
    eng::log::error("make Sound And play button disbale");
    lock(false);
}

void AdDialogHandler::EnableAllButons() {
    eng::log::error("make Sound And play button enable");
    lock(true);
}

eng::Routine AdDialogHandler::ShowAdDialog() {
    stopRoutine(kHide); // a closing still under way must not put the reopened dialog away
    DisableAllButtons();
    co_await eng::wait(1);
    eng::Object& panel = adDialog->child(0);
    // Read only once, before the first shrink; a later reading could catch the panel partly shrunk
    // or at 0.
    if (!panelScale_) panelScale_ = panel.localScale();
    // A shrink still running would overwrite the scale restored on the next line.
    eng::tweens().stop(panel);
    panel.setLocalScale(*panelScale_);
    adDialog->setActive(true);
    AssignAdIds_CB::instance->HideBanner();
}

eng::Routine AdDialogHandler::HideAdDialog() {
    // An opening still in its one-second wait would otherwise show the dialog after it was closed.
    stopRoutine(kShow);
    EnableAllButons();
    eng::Object& panel = adDialog->child(0);
    if (!panelScale_) panelScale_ = panel.localScale();
    eng::tweens().scaleTo(panel, eng::TweenArgs::to({0, 0, 1}).withTime(0.5f).withEase("linear"));
    // Same length as the shrink above, so the panel stays visible until the tween has run; change
    // both together.
    co_await eng::wait(0.5f);
    adDialog->setActive(false);
    AssignAdIds_CB::instance->ShowBanner();
}

ENG_REGISTER(AdDialogHandler) {
    t.field("Buttons", &AdDialogHandler::Buttons)
        .field("mainBanner", &AdDialogHandler::mainBanner)
        .field("adDialog", &AdDialogHandler::adDialog)
        .method("ShowAdDialogHelper", &AdDialogHandler::ShowAdDialogHelper)
        .method("HideAdDialogHelper", &AdDialogHandler::HideAdDialogHelper)
        .method("DisableAllButtons", &AdDialogHandler::DisableAllButtons)
        .method("EnableAllButons", &AdDialogHandler::EnableAllButons)
        .method("DestroyBanner", &AdDialogHandler::DestroyBanner)
        .method("ShowBanner", &AdDialogHandler::ShowBanner)
        .routine(kShow, &AdDialogHandler::ShowAdDialog)
        .routine(kHide, &AdDialogHandler::HideAdDialog);
}
