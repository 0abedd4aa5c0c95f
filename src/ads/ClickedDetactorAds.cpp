#include "ads/ClickedDetactorAds.h"

#include "eng/core/back_key_handler.h"
#include "eng/core/camera.h"
#include "eng/core/colliders.h"
#include "eng/core/physics_system.h"
#include "eng/core/ui_image.h"
#include "eng/services/engine.h"

namespace {
// Keyed on the camera's handle as well as the frame: handles are never reused, so a later
// engine (tests make one after another) cannot be served a stale answer for the same frame.
struct TouchCache {
    eng::Handle camera;
    uint64_t frame = 0;
    eng::ObjRef hit;
};
TouchCache& cache() {
    static TouchCache c;
    return c;
}

eng::Object* topmost2DAt(eng::Engine& e, eng::Camera& cam, eng::Vec2 screen) {
    // An interface button over the point takes the touch, as it does for every other control.
    eng::UIButton* button = nullptr;
    e.topmostAt(screen, &button);
    if (button) return nullptr;
    // Nothing behind a modal pop-up takes a touch.
    eng::BackKeyHandler* modal = e.topModal();
    for (const eng::PointerHit& h : e.physics().hitsAt(cam.screenToWorld(screen).xy()))
        if (h.collider->is2D() && (!modal || modal->lets(*h.object))) return h.object;
    return nullptr;
}
} // namespace

eng::Object* ClickedDetactorAds::touchBeganOn() {
    eng::Engine& e = eng::Engine::current();
    if (!e.input().pointerPressed()) return nullptr;
    eng::Camera* cam = e.mainCamera();
    if (!cam) return nullptr;
    TouchCache& c = cache();
    if (c.camera != cam->handle() || c.frame != e.time().frameCount) {
        c.camera = cam->handle();
        c.frame = e.time().frameCount;
        c.hit = {};
        for (const auto& step : e.input().steps())
            if (step.type == eng::InputEvent::Type::PointerDown) {
                c.hit = eng::ObjRef(topmost2DAt(e, *cam, step.screen));
                break;
            }
    }
    return c.hit.get();
}

void ClickedDetactorAds::onEnable() {
    if (!object().tryGet<eng::BoxCollider2D>()) object().add<eng::BoxCollider2D>();
}

void ClickedDetactorAds::update() {
    eng::Object* hit = touchBeganOn();
    if (hit != &object()) return;
    auto* collider = object().tryGet<eng::Collider2D>();
    if (!collider || !collider->enabled()) return;
    if (eng::Object* target = TragetObject.get()) target->sendMessage(SendMessageToTraget);
}

ENG_REGISTER(ClickedDetactorAds) {
    t.field("TragetObject", &ClickedDetactorAds::TragetObject)
        .field("SendMessageToTraget", &ClickedDetactorAds::SendMessageToTraget);
}
