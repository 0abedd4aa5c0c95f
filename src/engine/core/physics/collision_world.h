#pragma once
// Trigger-begin bookkeeping, point and ray queries over world-space colliders. The scene feeds
// it shapes each frame and maps the ids back to its components; nothing here knows objects.
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "eng/core/math.h"
#include "engine/core/physics/collider.h"

namespace eng::physics {

class CollisionWorld {
  public:
    CollisionWorld();
    ~CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    /// Adds the collider, or replaces the one with its id. A bad shape throws
    /// std::invalid_argument and leaves the world as it was. Setting an unchanged collider is
    /// cheap and costs the next step nothing.
    void set(const Collider& collider);
    /// Sets every collider; all are checked first, so a bad one leaves the world unchanged.
    void update(std::span<const Collider> colliders);
    /// Removes the collider and forgets its contacts; false when the id is unknown.
    bool remove(ColliderId id);
    /// Enables or disables a collider; disabling forgets its contacts. False when unknown.
    bool setEnabled(ColliderId id, bool enabled);
    /// Removes every collider.
    void clear();

    /// Whether a collider with this id is present (enabled or not).
    bool contains(ColliderId id) const;
    /// The stored collider, or null.
    const Collider* tryFind(ColliderId id) const;
    /// Number of colliders, enabled or not.
    std::size_t size() const;

    /// Pairs that began to overlap since the previous step, sorted by (a, b). A pair counts
    /// when both are enabled, of the same kind and at least one is a trigger.
    std::vector<ContactBegin> step();
    /// As step(), into `began` (cleared first) so a caller can reuse its buffer.
    void step(std::vector<ContactBegin>& began);

    /// Ids of the enabled colliders of both kinds whose xy footprint holds the point, sorted.
    std::vector<ColliderId> pointHits(Vec2 worldPoint) const;

    /// Nearest enabled 3D-kind collider along the ray within maxLength (which may be infinite).
    /// Throws std::invalid_argument for a zero or non-finite direction, a non-finite origin or
    /// a negative or NaN length. Ties go to the smaller id.
    std::optional<RayHit> raycast(Vec3 origin, Vec3 dir, float maxLength) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng::physics
