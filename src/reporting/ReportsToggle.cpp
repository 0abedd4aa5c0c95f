/*
 * Shows whether error reports go out and flips that choice behind the parents' gate. It keeps no
 * state of its own: Show asks GeneralStaticScript at start and again after a flip.
 */
#include "reporting/ReportsToggle.h"

#include "menus/MenuControls.h"
#include "menus/ParentalGate.h"
#include "platform/log.h"
#include "platform/text_mesh.h"
#include "platform/translations.h"
#include "reporting/GeneralStaticScript.h"

void ReportsToggle::start() {
    Show();
}

void ReportsToggle::Toggle() {
    // The gate may answer after this component is gone, so the callback holds a reference it can
    // check instead of a bare this.
    eng::CompRef<ReportsToggle> self(this);
    // A setting for grown-ups: the same gate as the links out of the game.
    ParentalGate::request("error reports setting", [self] {
        const bool on = !GeneralStaticScript::ReportsEnabled();
        GeneralStaticScript::SetReportsEnabled(on);
        eng::log::info(std::string("REPORT: error reports turned ") + (on ? "on" : "off"));
        if (ReportsToggle* t = self.get()) t->Show();
    });
}

void ReportsToggle::Show() {
    // True only in the On state, so the off picture also covers reports waiting for online
    // features.
    const bool on = GeneralStaticScript::ReportsEnabled();
    menus::showPicture(object(), on ? onSprite : offSprite);
    if (label) label->get<eng::TextMesh>().text = eng::tr(on ? onText : offText);
}

ENG_REGISTER(ReportsToggle) {
    t.field("onSprite", &ReportsToggle::onSprite)
        .field("offSprite", &ReportsToggle::offSprite)
        .field("onText", &ReportsToggle::onText)
        .field("offText", &ReportsToggle::offText)
        .field("label", &ReportsToggle::label)
        .method("Toggle", &ReportsToggle::Toggle)
        .method("Show", &ReportsToggle::Show);
}
