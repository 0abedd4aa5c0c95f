/*
 * Describes the collider types as data: which fields can be set by name, with no collision logic
 * here. Collider and Collider2D build their TypeInfo by hand with a name and otherwise empty
 * entries, while the concrete shapes register theirs.
 */
#include "eng/core/colliders.h"

namespace eng {

const TypeInfo& Collider::staticType() {
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static TypeInfo info{"Collider", nullptr, {}, {}, {}, {}};
    return info;
}
const TypeInfo& Collider2D::staticType() {
    static TypeInfo info{"Collider2D", nullptr, {}, {}, {}, {}};
    return info;
}

ENG_REGISTER(BoxCollider) {
    t.field("isTrigger", &BoxCollider::isTrigger)
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size);
}
ENG_REGISTER(SphereCollider) {
    t.field("isTrigger", &SphereCollider::isTrigger)
        .field("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius);
}
ENG_REGISTER(BoxCollider2D) {
    t.field("isTrigger", &BoxCollider2D::isTrigger)
        .field("offset", &BoxCollider2D::offset)
        .field("size", &BoxCollider2D::size);
}
ENG_REGISTER(PolygonCollider2D) {
    t.field("isTrigger", &PolygonCollider2D::isTrigger)
        .field("offset", &PolygonCollider2D::offset)
        .field("points", &PolygonCollider2D::points);
}

} // namespace eng
