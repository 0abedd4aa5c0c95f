/*
 * Moves a held object with the pointer and returns it on release. PickUp has to run before Follow
 * and PutBack, because it yields the offset and stores the start position. That position is a
 * single GameManager field, so a second pick-up before the release would overwrite it.
 */
#include "interaction/DragSupport.h"

#include "core/GameManager.h"
#include "effects/ChangeOrder.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/scene_error.h"
#include "platform/sprite_renderer.h"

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

void Follow(eng::Object& o, float depth, eng::Vec3 offset) {
    o.setPosition(PointerWorldPoint(depth) + offset);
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
