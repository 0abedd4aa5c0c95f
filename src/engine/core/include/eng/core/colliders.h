#pragma once
// Collider components: boxes and spheres are the "3D" kind, 2D boxes and polygons the "2D"
// kind. Contacts and pointer hits are worked out by Physics from their world shapes.
#include <cstdint>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

namespace eng {

class ColliderBase : public Component {
  public:
    ColliderBase() : Component(Kind::Collider) {}
    bool isTrigger = false;
    virtual bool is2D() const = 0;

  private:
    friend class Physics;
    uint32_t physicsId_ = 0;
};

/// A 3D-kind collider (box or sphere).
class Collider : public ColliderBase {
  public:
    static const TypeInfo& staticType();
    bool is2D() const override { return false; }
};

/// A 2D-kind collider (box or polygon).
class Collider2D : public ColliderBase {
  public:
    static const TypeInfo& staticType();
    bool is2D() const override { return true; }
};

class BoxCollider : public Collider {
    ENG_COMPONENT(BoxCollider)
  public:
    Vec3 center;
    Vec3 size{1, 1, 1};
};

class SphereCollider : public Collider {
    ENG_COMPONENT(SphereCollider)
  public:
    Vec3 center;
    float radius = 0.5f;
};

class BoxCollider2D : public Collider2D {
    ENG_COMPONENT(BoxCollider2D)
  public:
    Vec2 offset;
    Vec2 size{1, 1};
};

class PolygonCollider2D : public Collider2D {
    ENG_COMPONENT(PolygonCollider2D)
  public:
    Vec2 offset;
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

} // namespace eng
