#include "menus/RateUs.h"

#include <string>

#include "ads/AssignAdIds_CB.h"
#include "eng/core/log.h"
#include "eng/core/run_state.h"
#include "eng/core/world.h"
#include "eng/services/settings_store.h"
#include "menus/MainMenuButton.h"
#include "menus/MenuControls.h"

int RateUs::counter = 1;

void RateUs::start() {
    if (eng::settings().getInt("RateUs") == 1) return;
    ++counter;
    eng::log::info(std::to_string(counter));
    if (counter % 4 == 0) {
        counter = 2;
        // Over the home menu the prompt opens as the menu's own rate-us panel, so the menu is
        // blocked under it and the back key closes it like any other panel.
        MainMenuButton* menu = MainMenuButton::ins.get();
        if (menu && menu->RateUs.get() == oth.get())
            menu->RateUsShow();
        else
            oth->setActive(true);
    }
}

void RateUs::HideAllPanel() {
    oth->setActive(false);
}

void RateUs::GoingToStore() {
    menus::openStoreToRate(AssignAdIds_CB::instance->ratesusAndroid);
}

ENG_REGISTER(RateUs) {
    t.field("oth", &RateUs::oth)
        .staticField("counter", &RateUs::counter)
        .method("HideAllPanel", &RateUs::HideAllPanel)
        .method("GoingToStore", &RateUs::GoingToStore);
    eng::addRunReset([] { RateUs::counter = 1; });
}
