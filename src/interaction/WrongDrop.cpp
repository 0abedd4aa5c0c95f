/*
 * Decides whether a held cloth was released over a wrong basket and gives the warning if so.
 * WarnIfLetGoOver runs as a routine beside the drag, testing the overlap once a frame and
 * remembering the last result until the pointer is released. The overlap test reduces each
 * object's collider to an upright box in world x and y.
 */
#include "interaction/WrongDrop.h"

#include <cmath>
#include <optional>

#include "effects/WrongCue.h"
#include "eng/core/colliders.h"
#include "eng/core/object.h"
#include "eng/services/engine.h"

namespace wrongdrop {

namespace {

// Centre and half extents in world units, so an overlap test needs only the distance between
// centres.
struct Box {
    eng::Vec2 centre, half;
};

// Prefers an enabled 3D box over a 2D one and returns nothing when neither is enabled. The
// absolute value keeps extents positive under a mirrored scale: size 2 at scale -1.5 gives a half
// extent of 1.5.
std::optional<Box> worldBox(const eng::Object& o) {
    const eng::Vec3 s = o.lossyScale();
    if (auto* b = o.tryGet<eng::BoxCollider>(); b && b->enabled()) {
        eng::Vec3 c = o.transformPoint(b->center);
        return Box{{c.x, c.y}, {std::abs(b->size.x * s.x) / 2, std::abs(b->size.y * s.y) / 2}};
    }
    if (auto* b = o.tryGet<eng::BoxCollider2D>(); b && b->enabled()) {
        eng::Vec3 c = o.transformPoint({b->offset.x, b->offset.y, 0});
        return Box{{c.x, c.y}, {std::abs(b->size.x * s.x) / 2, std::abs(b->size.y * s.y) / 2}};
    }
    return std::nullopt;
}

bool colliderOn(const eng::Object& o) {
    return o.activeInHierarchy() && worldBox(o).has_value();
}

} // namespace

bool Overlap(const eng::Object& a, const eng::Object& b) {
    auto p = worldBox(a), q = worldBox(b);
    if (!p || !q) return false;
    // Strict comparison on both axes: boxes that merely share an edge do not overlap.
    return std::abs(p->centre.x - q->centre.x) < p->half.x + q->half.x &&
           std::abs(p->centre.y - q->centre.y) < p->half.y + q->half.y;
}

void Warn(eng::Object& /*cloth*/, eng::Object& basket, const Sound& sound) {
    sound();
    WrongCue::Play(basket);
}

eng::Routine WarnIfLetGoOver(eng::ObjRef cloth, eng::ObjRef basket, Sound sound) {
    auto& input = eng::Engine::current().input();
    if (!input.pointerHeld()) co_return;
    bool over = true; // they touch now
    for (;;) {
        co_await eng::nextFrame();
        // The handles are resolved again after each wait, since either object may be destroyed
        // between frames.
        eng::Object* c = cloth.get();
        eng::Object* b = basket.get();
        if (!c || !b) co_return;
        // Tested before the release, so a cloth taken in the very frame of the release ends
        // without a warning.
        if (!colliderOn(*c)) co_return; // a rule took it (the right basket)
        if (!input.pointerHeld()) {
            if (over) Warn(*c, *b, sound);
            co_return;
        }
        over = Overlap(*c, *b);
    }
}

} // namespace wrongdrop
