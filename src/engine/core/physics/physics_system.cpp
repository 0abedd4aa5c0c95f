/*
 * Mirrors the colliders of the scenes into a collision world, then reports new contacts and
 * answers pointer and ray queries from it. The sync call walks the object trees, gives each
 * collider a lasting id, converts it to a world-space shape and leaves entries_ sorted by id. The
 * byId lookup needs that order to turn the ids the world reports back into components. Contacts
 * and queries therefore reflect the last sync, not moves made since. Components are remembered as
 * handles, so one destroyed in between resolves to null instead of dangling.
 */
#include "eng/core/physics_system.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "eng/core/colliders.h"
#include "eng/core/log.h"
#include "eng/core/renderers.h"
#include "eng/core/runtime.h"
#include "eng/core/scene.h"
#include "engine/core/physics/collision_world.h"

namespace eng {

// The collision world and what is handed to it each frame.
struct Physics::World {
    physics::CollisionWorld world_;
    // Members rather than locals so that their capacity carries over from frame to frame.
    std::vector<physics::Collider> shapes_;
    std::vector<physics::ContactBegin> began_;
};

Physics::Physics() : w_(std::make_unique<World>()) {}
// Defined here because unique_ptr can delete World only where the struct is complete.
Physics::~Physics() = default;

namespace {
// Half extents take the scale's absolute value, so a mirrored object still gives a positive size:
// size 2 under scale -3 gives 3. They stay in the box's own axes, and the rotation is passed
// beside them.
physics::Shape box3D(const BoxCollider& b) {
    const Object& o = b.object();
    Vec3 s = o.lossyScale();
    Vec3 half = mul(b.size, {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) * 0.5f;
    return physics::Box3D{o.transformPoint(b.center), half, o.rotation()};
}

// Each corner goes through the full transform, so rotation and uneven scale are already in the
// result, and z is dropped. The corners start counter-clockwise, but a mirroring scale turns them
// clockwise.
physics::Shape box2D(const BoxCollider2D& b) {
    const Object& o = b.object();
    Vec2 h = b.size * 0.5f, m = b.offset;
    physics::Box2D box;
    const Vec2 local[4] = {{m.x - h.x, m.y - h.y},
                           {m.x + h.x, m.y - h.y},
                           {m.x + h.x, m.y + h.y},
                           {m.x - h.x, m.y + h.y}};
    for (int i = 0; i < 4; ++i)
        box.corners[i] = o.transformPoint({local[i].x, local[i].y, 0}).xy();
    return box;
}

physics::Shape worldShape(const ColliderBase& c) {
    // The exact type first: a failed dynamic_cast walks the class tree and compares type
    // names, which at hundreds of colliders a frame cost more than the shapes themselves.
    const TypeInfo& type = c.type();
    if (&type == &BoxCollider2D::staticType()) return box2D(static_cast<const BoxCollider2D&>(c));
    if (&type == &BoxCollider::staticType()) return box3D(static_cast<const BoxCollider&>(c));
    // Classes derived from the boxes, with a TypeInfo of their own, miss the identity tests above
    // and are caught by these casts.
    if (auto* b = dynamic_cast<const BoxCollider*>(&c)) return box3D(*b);
    if (auto* sp = dynamic_cast<const SphereCollider*>(&c)) {
        const Object& o = c.object();
        Vec3 s = o.lossyScale();
        // A sphere cannot become an ellipsoid, so the largest axis wins: radius 0.5 under scale
        // (1, -3, 2) becomes 1.5.
        float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        return physics::Sphere{o.transformPoint(sp->center), sp->radius * k};
    }
    if (auto* b2 = dynamic_cast<const BoxCollider2D*>(&c)) return box2D(*b2);
    // Whatever is left is taken to be a PolygonCollider2D without a check, so a new collider type
    // needs its own branch above this line.
    const Object& o = c.object();
    auto& p = static_cast<const PolygonCollider2D&>(c);
    physics::Polygon2D poly;
    poly.points.reserve(p.points.size());
    for (auto pt : p.points)
        poly.points.push_back(o.transformPoint({pt.x + p.offset.x, pt.y + p.offset.y, 0}).xy());
    return poly;
}
} // namespace

// Walks parents before children. The order value is shared by all colliders of one object and
// rises by one per object, with or without colliders, so hitsAt can use it as its last tie-break.
void Physics::collect(Object& o, long& order) {
    bool active = o.activeInHierarchy();
    for (auto& comp : o.components()) {
        if (comp->kind() != Component::Kind::Collider) continue;
        auto* c = static_cast<ColliderBase*>(comp.get());
        // Zero means no id yet. The id stays with the component, which lets the world recognise it
        // from one frame to the next.
        if (!c->physicsId_) c->physicsId_ = nextId_++;
        // Scaled to nothing (a pop-up before it grows): nothing to touch or hit.
        Vec3 s = o.lossyScale();
        // A skipped collider counts as absent, so sync removes it from the world, while a disabled
        // one is still handed over with enabled false.
        if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) continue;
        physics::Collider pc;
        pc.id = c->physicsId_;
        pc.isTrigger = c->isTrigger;
        pc.enabled = active && c->enabled();
        pc.shape = worldShape(*c);
        w_->shapes_.push_back(std::move(pc));
        entries_.push_back({c->physicsId_, c->handle(), order});
    }
    ++order;
    for (auto& ch : o.children())
        collect(*ch, order);
}

void Physics::sync(const std::vector<Scene*>& scenes) {
    w_->shapes_.clear();
    entries_.clear();
    long order = 0;
    for (Scene* s : scenes)
        for (auto& r : s->roots)
            collect(*r, order);
    // Drop what left the scenes (destroyed or unloaded) so its pairs are forgotten. Ids are
    // handed out in walk order, so both lists are nearly always sorted already.
    present_.clear();
    for (auto& s : w_->shapes_)
        present_.push_back(s.id);
    if (!std::is_sorted(present_.begin(), present_.end()))
        std::sort(present_.begin(), present_.end());
    auto now = present_.begin();
    // Both lists ascend, so one forward pass finds the missing ids: with known 1, 2, 4 and present
    // 1, 4, 5 only 2 is removed.
    for (uint32_t id : known_) {
        while (now != present_.end() && *now < id)
            ++now;
        if (now == present_.end() || *now != id) w_->world_.remove(id);
    }
    known_.swap(present_);
    for (auto& s : w_->shapes_) {
        // Caught per collider, so one bad shape does not keep the rest from being updated.
        try {
            w_->world_.set(s);
        } catch (const std::exception& e) {
            // Once per collider: a bad shape stays bad frame after frame.
            if (reported_.insert(s.id).second)
                for (auto& en : entries_)
                    if (en.id == s.id)
                        if (auto* c = static_cast<ColliderBase*>(Tracked::resolve(en.comp)))
                            log::error(std::string(e.what()) + " (" + c->describe() + ")");
        }
    }
    // Moving an older object behind a newer one in the tree puts a higher id first, and the binary
    // search in byId would then miss entries.
    auto byId = [](const Entry& a, const Entry& b) { return a.id < b.id; };
    if (!std::is_sorted(entries_.begin(), entries_.end(), byId))
        std::sort(entries_.begin(), entries_.end(), byId);
}

// Null when the id was not in the last sync or its component is gone. In the second case *order is
// still written.
ColliderBase* Physics::byId(uint32_t id, long* order) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, uint32_t v) { return e.id < v; });
    if (it == entries_.end() || it->id != id) return nullptr;
    if (order) *order = it->drawOrder;
    return static_cast<ColliderBase*>(Tracked::resolve(it->comp));
}

// Steps the world once, then tells both ends of each new pair, a before b. The call goes to the
// components of the collider's object, not to the collider alone. A pair with an end that no
// longer resolves is dropped whole.
void Physics::deliverContacts() {
    w_->world_.step(w_->began_);
    for (auto& pair : w_->began_) {
        ColliderBase* a = byId(pair.a);
        ColliderBase* b = byId(pair.b);
        if (!a || !b) continue;
        // Taken before any callback of this pair runs, since the first delivery may destroy either
        // end; deliver resolves both again each time.
        Handle ha = a->handle(), hb = b->handle();
        auto deliver = [&](Handle self, Handle other) {
            auto* me = static_cast<ColliderBase*>(Tracked::resolve(self));
            auto* them = static_cast<ColliderBase*>(Tracked::resolve(other));
            if (!me || !them || !me->object().activeInHierarchy()) return;
            Object& obj = me->object();
            Handle oh = obj.handle();
            for (size_t i = 0; i < obj.components().size() && Tracked::resolve(oh); ++i) {
                Component* c = obj.components()[i].get();
                // A callback on an earlier component may have destroyed the other collider, which
                // is about to be passed by reference.
                if (!Tracked::resolve(other)) return;
                if (them->is2D())
                    Runtime::guard([&] { c->onTriggerEnter2D(static_cast<Collider2D&>(*them)); },
                                   [&] {
                                       return c->type().name + ".onTriggerEnter2D on '" +
                                              obj.path() + "'";
                                   });
                else
                    Runtime::guard(
                        [&] { c->onTriggerEnter(static_cast<Collider&>(*them)); },
                        [&] { return c->type().name + ".onTriggerEnter on '" + obj.path() + "'"; });
            }
        };
        deliver(ha, hb);
        deliver(hb, ha);
    }
}

std::vector<PointerHit> Physics::hitsAt(Vec2 p) {
    struct Ranked {
        PointerHit hit;
        std::tuple<int, int, float, long> key;
    };
    std::vector<Ranked> ranked;
    for (auto id : w_->world_.pointHits(p)) {
        long order = 0;
        ColliderBase* c = byId(id, &order);
        if (!c) continue;
        Object& o = c->object();
        DrawKey k = drawKeyOf(o);
        // Higher layer/order on top; then nearer the camera (smaller z); then later drawn.
        ranked.push_back({{c, &o}, {k.layer, k.order, -o.position().z, order}});
    }
    // Descending, so the topmost hit comes first: layer 1, order 0 beats layer 0, order 9 before z
    // is looked at. On a full tie down to the walk order a child beats its parent, while two
    // colliders on one object come in no set order.
    std::sort(ranked.begin(), ranked.end(),
              [](const Ranked& a, const Ranked& b) { return a.key > b.key; });
    std::vector<PointerHit> out;
    for (auto& r : ranked)
        out.push_back(r.hit);
    return out;
}

// The result can be null with *point already written, when the collider that was hit has been
// destroyed since the last sync.
ColliderBase* Physics::raycast(Vec3 origin, Vec3 dir, float maxLength, Vec3* point) {
    auto hit = w_->world_.raycast(origin, dir, maxLength);
    if (!hit) return nullptr;
    if (point) *point = hit->point;
    return byId(hit->id);
}

} // namespace eng
