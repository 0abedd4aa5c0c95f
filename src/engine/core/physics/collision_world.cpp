#include "engine/core/physics/collision_world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include <box2d/b2_dynamic_tree.h>

#include "engine/core/physics/shapes2d.h"
#include "engine/core/physics/shapes3d.h"

namespace eng::physics {

namespace {

using internal::PolygonScratch;
using internal::Solid;

struct Record {
    // What a pair test reads, first and together: most candidate pairs end at the boxes.
    b2AABB box{};           ///< tight xy bounds
    float zLo = 0, zHi = 0; ///< 3D kind
    bool live = false;
    bool dirty = false;   ///< queued for the next step's pair search
    bool trigger = false; ///< src.isTrigger
    Kind kind = Kind::Kind3D;
    int32 proxy = b2_nullNode;          ///< tree node, only while enabled
    std::vector<b2PolygonShape> pieces; ///< 2D kind
    /// Slots whose tree boxes (the bounds with their margin) overlap this one's. A step
    /// searches these rather than the tree: they change only when a box outgrows its margin.
    std::vector<std::uint32_t> near;
    Solid solid; ///< 3D kind
    Collider src;
};

/// An overlapping pair. The key orders pairs by (smaller id, larger id); the slots let a step
/// tell which pairs it must recheck without an id lookup.
struct Pair {
    std::uint64_t key;
    std::uint32_t slotA, slotB;
};

std::uint64_t pairKey(ColliderId a, ColliderId b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t{a} << 32) | b;
}

ContactBegin fromKey(std::uint64_t key) {
    return {static_cast<ColliderId>(key >> 32), static_cast<ColliderId>(key & 0xffffffffu)};
}

void* slotData(std::uint32_t slot) {
    return reinterpret_cast<void*>(std::uintptr_t{slot});
}

template <class F> struct QueryAdapter {
    F& f;
    bool QueryCallback(int32 proxy) { return f(proxy); }
};

template <class F> void query(const b2DynamicTree& tree, const b2AABB& box, F&& f) {
    QueryAdapter<F> adapter{f};
    tree.Query(&adapter, box);
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

int index(Kind k) {
    return k == Kind::Kind3D ? 0 : 1;
}

} // namespace

struct CollisionWorld::Impl {
    std::vector<Record> records;
    std::vector<std::uint32_t> freeSlots;
    std::unordered_map<ColliderId, std::uint32_t> slotOf;
    b2DynamicTree trees[2];  ///< by kind
    std::vector<Pair> pairs; ///< overlapping counted pairs, sorted by key
    std::vector<Pair> fresh, merged;
    std::vector<std::uint32_t> dirty;
    std::vector<std::uint32_t> order; ///< sweep scratch: slots in the trees by left edge
    PolygonScratch scratch;

    const b2DynamicTree& tree(Kind k) const { return trees[index(k)]; }
    b2DynamicTree& tree(Kind k) { return trees[index(k)]; }

    std::uint32_t slotFromProxy(Kind k, int32 proxy) const {
        return static_cast<std::uint32_t>(
            reinterpret_cast<std::uintptr_t>(tree(k).GetUserData(proxy)));
    }

    void markDirty(std::uint32_t slot) {
        if (records[slot].dirty) return;
        records[slot].dirty = true;
        dirty.push_back(slot);
    }

    void forget(std::uint32_t slot) {
        std::erase_if(pairs, [&](const Pair& p) { return p.slotA == slot || p.slotB == slot; });
    }

    /// Gives the slot's new tree node its neighbours, both ways round.
    void link(std::uint32_t slot) {
        Kind kind = records[slot].kind;
        query(tree(kind), tree(kind).GetFatAABB(records[slot].proxy), [&](int32 proxy) {
            std::uint32_t other = slotFromProxy(kind, proxy);
            if (other != slot) {
                records[slot].near.push_back(other);
                records[other].near.push_back(slot);
            }
            return true;
        });
    }

    /// Before the slot's tree node goes or changes: it leaves its neighbours' lists.
    void unlink(std::uint32_t slot) {
        for (std::uint32_t n : records[slot].near) {
            std::vector<std::uint32_t>& theirs = records[n].near;
            auto it = std::find(theirs.begin(), theirs.end(), slot);
            *it = theirs.back();
            theirs.pop_back();
        }
        records[slot].near.clear();
    }

    void createProxy(std::uint32_t slot) {
        Record& r = records[slot];
        r.proxy = tree(r.kind).CreateProxy(r.box, slotData(slot));
        link(slot);
    }

    void destroyProxy(std::uint32_t slot, Kind kind) {
        unlink(slot);
        tree(kind).DestroyProxy(records[slot].proxy);
        records[slot].proxy = b2_nullNode;
    }

    /// Geometry of a shape, checked; throws before anything is changed.
    struct Prepared {
        Solid solid;
        std::span<const b2PolygonShape> pieces;
    };
    Prepared prepare(const Collider& c) {
        Prepared p;
        std::visit(
            [&](const auto& shape) {
                using T = std::decay_t<decltype(shape)>;
                if constexpr (std::is_same_v<T, Box3D> || std::is_same_v<T, Sphere>)
                    p.solid = internal::makeSolid(shape, c.id);
                else if constexpr (std::is_same_v<T, Box2D>)
                    p.pieces = internal::buildPieces(shape.corners, c.id, scratch);
                else
                    p.pieces = internal::buildPieces(shape.points, c.id, scratch);
            },
            c.shape);
        return p;
    }

    const Record* find(ColliderId id) const {
        auto it = slotOf.find(id);
        return it == slotOf.end() ? nullptr : &records[it->second];
    }

    bool unchanged(const Collider& c) const {
        const Record* r = find(c.id);
        return r && r->src == c;
    }

    void set(const Collider& c) {
        auto it = slotOf.find(c.id);
        if (it != slotOf.end() && records[it->second].src == c) return;
        bool isNew = it == slotOf.end();
        bool reshaped = isNew || !(records[it->second].src.shape == c.shape);
        Prepared prepared;
        if (reshaped) prepared = prepare(c);

        // The shape is good: from here on only running out of memory can stop the update.
        std::uint32_t slot = isNew ? allocate(c.id) : it->second;
        Record& r = records[slot];
        bool wasEnabled = !isNew && r.src.enabled;
        Kind oldKind = r.kind;
        b2Vec2 oldCentre = r.box.GetCenter();
        r.src = c;
        r.trigger = c.isTrigger;
        if (reshaped) {
            r.kind = kindOf(c.shape);
            if (r.kind == Kind::Kind3D) {
                r.solid = prepared.solid;
                internal::Bounds3 b = internal::bounds(r.solid);
                r.box.lowerBound.Set(b.lo.x, b.lo.y);
                r.box.upperBound.Set(b.hi.x, b.hi.y);
                r.zLo = b.lo.z;
                r.zHi = b.hi.z;
            } else {
                r.pieces.assign(prepared.pieces.begin(), prepared.pieces.end());
                r.box = internal::bounds(r.pieces);
            }
        }
        if (r.proxy != b2_nullNode && (!c.enabled || r.kind != oldKind))
            destroyProxy(slot, oldKind);
        if (wasEnabled && !c.enabled) forget(slot);
        if (c.enabled) {
            if (r.proxy == b2_nullNode) {
                createProxy(slot);
            } else if (reshaped) {
                // Within its margin the node stays, and so do its neighbours.
                b2Vec2 moved = r.box.GetCenter() - oldCentre;
                if (tree(r.kind).MoveProxy(r.proxy, r.box, moved)) {
                    unlink(slot);
                    link(slot);
                }
            }
        }
        markDirty(slot);
    }

    std::uint32_t allocate(ColliderId id) {
        std::uint32_t slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(records.size());
            records.emplace_back();
        }
        records[slot].live = true;
        slotOf.emplace(id, slot);
        return slot;
    }

    bool remove(ColliderId id) {
        auto it = slotOf.find(id);
        if (it == slotOf.end()) return false;
        std::uint32_t slot = it->second;
        Record& r = records[slot];
        if (r.proxy != b2_nullNode) destroyProxy(slot, r.kind);
        forget(slot);
        r.live = false;
        r.src.enabled = false;
        slotOf.erase(it);
        freeSlots.push_back(slot);
        return true;
    }

    bool setEnabled(ColliderId id, bool enabled) {
        auto it = slotOf.find(id);
        if (it == slotOf.end()) return false;
        std::uint32_t slot = it->second;
        Record& r = records[slot];
        if (r.src.enabled == enabled) return true;
        r.src.enabled = enabled;
        if (enabled) {
            createProxy(slot);
        } else {
            destroyProxy(slot, r.kind);
            forget(slot);
        }
        markDirty(slot);
        return true;
    }

    bool touching(const Record& a, const Record& b) const {
        if (!b2TestOverlap(a.box, b.box)) return false;
        if (a.kind == Kind::Kind2D) return internal::overlaps(a.pieces, b.pieces);
        if (a.zHi < b.zLo || b.zHi < a.zLo) return false;
        return internal::overlaps(a.solid, b.solid);
    }

    void findFreshPairs() {
        fresh.clear();
        // When most colliders moved, one sweep along x over all of them tests fewer boxes than
        // a tree search for each; both find every pair whose tight boxes overlap.
        if (dirty.size() >= 32 && dirty.size() * 2 >= slotOf.size())
            sweepPairs();
        else
            searchPairs();
        auto byKey = [](const Pair& a, const Pair& b) { return a.key < b.key; };
        std::sort(fresh.begin(), fresh.end(), byKey);
        fresh.erase(std::unique(fresh.begin(), fresh.end(),
                                [](const Pair& a, const Pair& b) { return a.key == b.key; }),
                    fresh.end());
    }

    /// A pair worth counting: a trigger on one side, and touching. A dirty side is tested
    /// first, the lower slot when both are, whichever way the pair was found.
    void test(std::uint32_t a, std::uint32_t b) {
        const Record& ra = records[a];
        const Record& rb = records[b];
        if (!ra.trigger && !rb.trigger) return;
        if (!ra.dirty || (rb.dirty && b < a)) std::swap(a, b);
        if (touching(records[a], records[b]))
            fresh.push_back({pairKey(ra.src.id, rb.src.id), a, b});
    }

    void searchPairs() {
        for (std::uint32_t slot : dirty) {
            const Record& r = records[slot];
            if (!r.live || !r.src.enabled) continue;
            // Two dirty colliders both search: the lower slot tests their pair (their tree
            // boxes overlap wherever their tight boxes do, so each lists the other).
            for (std::uint32_t other : r.near)
                if (!(records[other].dirty && other < slot)) test(slot, other);
        }
    }

    void sweepPairs() {
        order.clear();
        for (std::uint32_t slot = 0; slot < records.size(); ++slot)
            if (records[slot].proxy != b2_nullNode) order.push_back(slot);
        std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            const Record &ra = records[a], &rb = records[b];
            if (ra.kind != rb.kind) return index(ra.kind) < index(rb.kind);
            if (ra.box.lowerBound.x != rb.box.lowerBound.x)
                return ra.box.lowerBound.x < rb.box.lowerBound.x;
            return a < b;
        });
        for (std::size_t i = 0; i < order.size(); ++i) {
            const Record& a = records[order[i]];
            for (std::size_t j = i + 1; j < order.size(); ++j) {
                const Record& b = records[order[j]];
                if (b.kind != a.kind || b.box.lowerBound.x > a.box.upperBound.x) break;
                if (a.dirty || b.dirty) test(order[i], order[j]);
            }
        }
    }

    void step(std::vector<ContactBegin>& began) {
        began.clear();
        findFreshPairs();
        // A pair with a dirty side was rechecked and, if it still overlaps, is in `fresh`;
        // every other pair keeps its state. Both lists are sorted, so one merge pass yields the
        // new pair list and the pairs that began.
        merged.clear();
        auto keep = [&](const Pair& p) {
            return !records[p.slotA].dirty && !records[p.slotB].dirty;
        };
        auto old = pairs.begin();
        for (const Pair& p : fresh) {
            bool wasOverlapping = false;
            for (; old != pairs.end() && old->key <= p.key; ++old) {
                if (old->key == p.key)
                    wasOverlapping = true;
                else if (keep(*old))
                    merged.push_back(*old);
            }
            if (!wasOverlapping) began.push_back(fromKey(p.key));
            merged.push_back(p);
        }
        for (; old != pairs.end(); ++old)
            if (keep(*old)) merged.push_back(*old);
        pairs.swap(merged);
        for (std::uint32_t slot : dirty)
            records[slot].dirty = false;
        dirty.clear();
    }
};

CollisionWorld::CollisionWorld() : impl_(std::make_unique<Impl>()) {}
CollisionWorld::~CollisionWorld() = default;

void CollisionWorld::set(const Collider& collider) {
    impl_->set(collider);
}

void CollisionWorld::update(std::span<const Collider> colliders) {
    for (const Collider& c : colliders)
        if (!impl_->unchanged(c)) impl_->prepare(c);
    for (const Collider& c : colliders)
        impl_->set(c);
}

bool CollisionWorld::remove(ColliderId id) {
    return impl_->remove(id);
}

bool CollisionWorld::setEnabled(ColliderId id, bool enabled) {
    return impl_->setEnabled(id, enabled);
}

void CollisionWorld::clear() {
    while (!impl_->slotOf.empty())
        impl_->remove(impl_->slotOf.begin()->first);
    impl_->dirty.clear();
    for (Record& r : impl_->records)
        r.dirty = false;
}

bool CollisionWorld::contains(ColliderId id) const {
    return impl_->find(id) != nullptr;
}

const Collider* CollisionWorld::tryFind(ColliderId id) const {
    const Record* r = impl_->find(id);
    return r ? &r->src : nullptr;
}

std::size_t CollisionWorld::size() const {
    return impl_->slotOf.size();
}

std::vector<ContactBegin> CollisionWorld::step() {
    std::vector<ContactBegin> began;
    impl_->step(began);
    return began;
}

void CollisionWorld::step(std::vector<ContactBegin>& began) {
    impl_->step(began);
}

std::vector<ColliderId> CollisionWorld::pointHits(Vec2 p) const {
    std::vector<ColliderId> hits;
    b2AABB at;
    at.lowerBound.Set(p.x, p.y);
    at.upperBound = at.lowerBound;
    for (Kind kind : {Kind::Kind3D, Kind::Kind2D}) {
        query(impl_->tree(kind), at, [&](int32 proxy) {
            const Record& r = impl_->records[impl_->slotFromProxy(kind, proxy)];
            bool inside = kind == Kind::Kind3D ? internal::footprintContains(r.solid, p)
                                               : internal::contains(r.pieces, p);
            if (inside) hits.push_back(r.src.id);
            return true;
        });
    }
    std::sort(hits.begin(), hits.end());
    return hits;
}

std::optional<RayHit> CollisionWorld::raycast(Vec3 origin, Vec3 dir, float maxLength) const {
    float len = dir.length();
    if (!finite(origin) || !finite(dir) || !(len > 0))
        throw std::invalid_argument("PHYSICS: raycast needs a finite origin and a non-zero, "
                                    "finite direction");
    if (!(maxLength >= 0))
        throw std::invalid_argument("PHYSICS: raycast length is negative or NaN");
    Vec3 unit = dir * (1.0f / len);

    // Only axes the ray moves along may reach infinity; 0 * inf would be NaN.
    Vec3 lo = origin, hi = origin;
    for (int k = 0; k < 3; ++k) {
        if (unit[k] == 0) continue;
        float end = origin[k] + unit[k] * maxLength;
        lo[k] = std::min(origin[k], end);
        hi[k] = std::max(origin[k], end);
    }
    b2AABB reach;
    reach.lowerBound.Set(lo.x, lo.y);
    reach.upperBound.Set(hi.x, hi.y);

    std::optional<RayHit> best;
    query(impl_->tree(Kind::Kind3D), reach, [&](int32 proxy) {
        const Record& r = impl_->records[impl_->slotFromProxy(Kind::Kind3D, proxy)];
        if (r.zHi < lo.z || hi.z < r.zLo) return true;
        std::optional<float> t = internal::rayDistance(r.solid, origin, unit, maxLength);
        if (t && (!best || *t < best->distance || (*t == best->distance && r.src.id < best->id)))
            best = RayHit{r.src.id, *t, origin + unit * *t};
        return true;
    });
    return best;
}

} // namespace eng::physics
