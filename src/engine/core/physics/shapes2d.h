#pragma once
// The 2D kind as Box2D convex pieces: polygon clean-up, decomposition and exact tests.
// Internal to the collision world.
#include <span>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include "eng/core/math.h"
#include "engine/core/physics/collider.h"

namespace eng::physics::internal {

/// Working buffers and result of buildPieces, kept by the caller so rebuilding a moving polygon
/// every frame does not allocate.
struct PolygonScratch {
    std::vector<Vec2> points;
    std::vector<int> ring;
    std::vector<b2PolygonShape> pieces;
};

/// Convex pieces (at most b2_maxPolygonVertices each, skin radius 0) covering the polygon,
/// held in `scratch` until its next use. Duplicate and collinear points are dropped. Throws
/// std::invalid_argument naming `id` for non-finite points, no area, or a polygon that crosses
/// or touches itself.
std::span<const b2PolygonShape> buildPieces(std::span<const Vec2> points, ColliderId id,
                                            PolygonScratch& scratch);

/// Whether two piece sets interpenetrate deeper than kTouchSlop.
bool overlaps(std::span<const b2PolygonShape> a, std::span<const b2PolygonShape> b);

/// Whether the point lies in any piece, boundary included.
bool contains(std::span<const b2PolygonShape> pieces, Vec2 p);

/// Tight bounds of all pieces.
b2AABB bounds(std::span<const b2PolygonShape> pieces);

} // namespace eng::physics::internal
