#include "interaction/DragSupport.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "effects/ChangeOrder.h"
#include "eng/core/camera.h"
#include "eng/core/colliders.h"
#include "eng/core/scene_error.h"
#include "eng/core/sprite_renderer.h"
#include "eng/services/engine.h"

namespace dragsupport {

eng::Vec3 PointerWorldPoint(float depth) {
    auto& engine = eng::Engine::current();
    eng::Camera* cam = engine.mainCamera();
    if (!cam) throw eng::SceneError("no camera to turn the pointer into a world point");
    eng::Vec3 p = cam->screenToWorld(engine.input().pointerPosition());
    p.z = depth;
    return p;
}

eng::Vec3 PickUp(eng::Object& o, float depth, const Notification& down) {
    // With the object at x 3 and the pointer at x 1 the offset is 2, so Follow puts it at 6 once
    // the pointer is at 4. The depth cancels out, which keeps the object's z.
    eng::Vec3 offset = o.position() - PointerWorldPoint(depth);
    down.raise();
    GameManager::Instance().is_old_position = o.position();
    return offset;
}

namespace {

// Half the size of what can be touched of an object: its box collider, scaled.
eng::Vec2 halfExtent(const eng::Object& o) {
    const eng::Vec3 s = o.lossyScale();
    const eng::Vec2 k{std::fabs(s.x) / 2, std::fabs(s.y) / 2};
    if (const auto* b = o.tryGet<eng::BoxCollider2D>()) return {b->size.x * k.x, b->size.y * k.y};
    if (const auto* b = o.tryGet<eng::BoxCollider>()) return {b->size.x * k.x, b->size.y * k.y};
    return {0, 0};
}

// Where the object may go so that it stays wholly in view: the scene ends at the screen's
// edge and at a banner's band, and a cloth carried past them would be cut off there.
eng::Vec3 inView(const eng::Object& o, eng::Vec3 p) {
    eng::Camera* cam = eng::Engine::current().mainCamera();
    if (!cam || cam->zoom <= 0) return p;
    const eng::Vec3 c = cam->object().position();
    const eng::Vec2 half = halfExtent(o);
    const float w = eng::Camera::kDesign.x / 2 / cam->zoom - half.x;
    const float h = eng::Camera::kDesign.y / 2 / cam->zoom - half.y;
    if (w > 0) p.x = std::clamp(p.x, c.x - w, c.x + w);
    if (h > 0) p.y = std::clamp(p.y, c.y - h, c.y + h);
    return p;
}

} // namespace

void Follow(eng::Object& o, float depth, eng::Vec3 offset) {
    o.setPosition(inView(o, PointerWorldPoint(depth) + offset));
}

void PutBack(eng::Object& o, const Notification& up) {
    // Listeners are raised before the move, while the object is still where it was let go.
    up.raise();
    o.setPosition(GameManager::Instance().is_old_position);
}

void SetOrderSwitches(eng::Object& o, bool on) {
    if (auto* c = o.tryGet<ChangeOrder>()) c->setEnabled(on);
    for (auto& child : o.children())
        if (auto* c = child->tryGet<ChangeOrder>()) c->setEnabled(on);
}

void SetOrderSwitch(eng::Object& o, bool on) {
    o.get<ChangeOrder>().setEnabled(on);
}

void SetSpriteShown(eng::Object& o, bool shown) {
    o.get<eng::SpriteRenderer>().setEnabled(shown);
}

bool IsClothTag(const std::string& tag) {
    return tag == "whiteCloths" || tag == "colorfullCloths" || tag == "Toys";
}

} // namespace dragsupport
