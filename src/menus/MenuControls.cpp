/*
 * Helpers for menu screens: switching controls, sending the player out of the game, changing
 * pictures and fitting a panel to the view. Every link follows one path, from openStoreToRate or a
 * direct caller through openLink and leaveGame to ParentalGate::request, which decides when the
 * opening step runs.
 */
#include "menus/MenuControls.h"

#include "ads/ClickedDetactorAds.h"
#include "eng/core/camera.h"
#include "eng/core/colliders.h"
#include "eng/core/log.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tap_button.h"
#include "eng/core/ui_image.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"
#include "eng/services/services.h"
#include "eng/services/settings_store.h"
#include "menus/ParentalGate.h"

namespace menus {

namespace {
// Does nothing when the object lacks the component, so one list may mix different kinds of
// control.
template <class T> void toggle(eng::Object& o, bool enabled) {
    if (auto* c = o.tryGet<T>()) c->setEnabled(enabled);
}
} // namespace

void setControlsEnabled(const std::vector<eng::ObjRef>& controls, bool enabled,
                        bool withTapButton) {
    for (const eng::ObjRef& ref : controls) {
        eng::Object* o = ref.get();
        if (!o) continue;
        toggle<eng::BoxCollider2D>(*o, enabled);
        toggle<ClickedDetactorAds>(*o, enabled);
        toggle<eng::UIButton>(*o, enabled);
        toggle<eng::BoxCollider>(*o, enabled);
        if (withTapButton) toggle<eng::TapButton>(*o, enabled);
    }
}

void leaveGame(const std::string& what, std::function<void()> leave) {
    ParentalGate::request(what, std::move(leave));
}

void openLink(const std::string& url, const std::string& what, std::function<void()> opened) {
    if (url.empty()) {
        eng::log::warning("MENU: no " + what + " link is configured; nothing opened");
        return;
    }
    // The url and callback are captured by value because the gate may run this long after openLink
    // has returned. A refused opening skips the callback.
    leaveGame(what, [url, opened = std::move(opened)] {
        if (eng::Engine::current().services().openUrl(url) && opened) opened();
    });
}

void openStoreToRate(const std::string& url) {
    openLink(url, "store (rate us)", [] { eng::settings().setInt("RateUs", 1); });
}

void showPicture(eng::Object& o, const std::string& sprite) {
    if (auto* r = o.tryGet<eng::SpriteRenderer>())
        r->sprite = sprite;
    else
        o.get<eng::UIImage>().sprite = sprite;
}

// Scale follows the inverse of the zoom: zoom 2 gives 50, zoom 0.5 gives 200. A zoom of zero or
// less falls back to 1, avoiding a division by zero, and without a main camera the panel keeps its
// place and size.
void coverView(eng::Object& o) {
    if (eng::Camera* cam = eng::Engine::current().mainCamera()) {
        eng::Vec3 c = cam->object().position();
        o.setPosition({c.x, c.y, 0});
        float k = cam->zoom > 0 ? 100.0f / cam->zoom : 1.0f;
        o.setLocalScale({k, k, 1});
    }
}

} // namespace menus
