#pragma once
// Feeds the scene's colliders to the collision world each frame, delivers trigger contacts
// and answers pointer and camera-ray queries in terms of components.
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "eng/core/handle.h"
#include "eng/core/math.h"

namespace eng {

class ColliderBase;
class Object;
class Scene;

struct PointerHit {
    ColliderBase* collider = nullptr;
    Object* object = nullptr;
};

class Physics {
  public:
    Physics();
    ~Physics();
    /// Brings the world up to date with the colliders of the loaded scenes.
    void sync(const std::vector<Scene*>& scenes);
    /// Works out the contacts that began and calls the trigger-enter handlers of both sides.
    void deliverContacts();
    /// Enabled colliders under a world point, topmost (drawn on top) first.
    std::vector<PointerHit> hitsAt(Vec2 worldPoint);
    /// First 3D-kind collider along the ray within maxLength.
    ColliderBase* raycast(Vec3 origin, Vec3 dir, float maxLength, Vec3* point = nullptr);

  private:
    struct Entry {
        uint32_t id;
        Handle comp;
        long drawOrder; ///< hierarchy walk index, for ties
    };
    struct World;
    std::unique_ptr<World> w_;
    std::vector<Entry> entries_; ///< by id
    /// Ids handed to the world last frame, sorted; those missing this frame are removed.
    std::vector<uint32_t> known_, present_;
    std::set<uint32_t> reported_;
    uint32_t nextId_ = 1;
    void collect(Object& o, long& order);
    ColliderBase* byId(uint32_t id, long* order = nullptr) const;
};

} // namespace eng
