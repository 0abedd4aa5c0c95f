/*
 * Turns a polygon outline into convex Box2D pieces and tests sets of such pieces against each
 * other and against points. The entry point buildPieces validates the points, then either takes a
 * plain quad whole or cleans the outline, rejects self-contact, makes it counter-clockwise and
 * splits it by fan or ear clipping. That order matters: the outward normals and the triangle test
 * hold only for counter-clockwise input, and the self-contact check expects duplicates to be gone.
 * The tests use identity transforms, so all points must already share one space.
 */
#include "engine/core/physics/shapes2d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/physics/shape_error.h"

namespace eng::physics::internal {

namespace {

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
// Twice the signed area of triangle abc, positive for a left turn: (0,0), (2,0), (2,1) gives 2.
float turn(Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, c - b);
}

int sign(float v) {
    return (v > 0) - (v < 0);
}

// Compares against the segment's bounding box only, so p must already be known to lie on the line
// through a and b.
bool onSegment(Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

/// Closed-segment intersection, touching included.
bool segmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // Each sign tells on which side of the other segment's line an endpoint lies, with 0 for on
    // the line. For (0,0)-(2,0) and (1,0)-(1,1) they are 1, -1, 0, 1: no proper crossing, but d3
    // is 0 and c lies within ab, so the touch is found below.
    int d1 = sign(cross(d - c, a - c)), d2 = sign(cross(d - c, b - c));
    int d3 = sign(cross(b - a, c - a)), d4 = sign(cross(b - a, d - a));
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) ||
           (d3 == 0 && onSegment(a, b, c)) || (d4 == 0 && onSegment(a, b, d));
}

// Needs a, b, c counter-clockwise. Points on the boundary count as inside.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
}

std::string describeEdge(Vec2 a, Vec2 b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%g, %g)-(%g, %g)", a.x, a.y, b.x, b.y);
    return buf;
}

/// A counter-clockwise, strictly convex piece. Filled by hand rather than through
/// b2PolygonShape::Set, which welds points closer than b2_linearSlop and quietly replaces a
/// degenerate hull with a unit box.
b2PolygonShape makePiece(std::span<const Vec2> pts) {
    // The count is not checked here: callers must pass no more than b2_maxPolygonVertices points,
    // the size of the shape's fixed arrays.
    b2PolygonShape s;
    s.m_radius = 0; // no skin: touching must not read as overlapping
    s.m_count = static_cast<int32>(pts.size());
    b2Vec2 sum(0, 0);
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        s.m_vertices[i].Set(a.x, a.y);
        // The edge turned a quarter clockwise, which points outward on a counter-clockwise piece:
        // (0,0) to (2,0) gives (0,-1).
        b2Vec2 n(b.y - a.y, a.x - b.x);
        n.Normalize();
        s.m_normals[i] = n;
        sum += s.m_vertices[i];
    }
    // The mean of the corners, which in general is not the area centroid.
    s.m_centroid = (1.0f / static_cast<float>(pts.size())) * sum;
    return s;
}

/// Largest gap between a's edges and b's vertices; negative means a and b interpenetrate
/// along every normal of a.
float maxSeparation(const b2PolygonShape& a, const b2PolygonShape& b) {
    float best = -std::numeric_limits<float>::max();
    for (int32 i = 0; i < a.m_count; ++i) {
        float nearest = std::numeric_limits<float>::max();
        for (int32 j = 0; j < b.m_count; ++j)
            nearest = std::min(nearest, b2Dot(a.m_normals[i], b.m_vertices[j] - a.m_vertices[i]));
        // For unit squares set 0.75 apart along x, the facing edge gives -0.25 and the others
        // less, so the result is -0.25, the depth of the overlap.
        best = std::max(best, nearest);
    }
    return best;
}

void clean(std::vector<Vec2>& pts, float flat) {
    bool changed = true;
    // Removing a point changes the turn at its neighbours, including ones already passed, so
    // passes repeat until one removes nothing. Fewer than 3 points may remain, which buildPieces
    // rejects.
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3;) {
            size_t n = pts.size();
            // Duplicates, straight runs and zero-width spikes all have no turn.
            if (std::fabs(turn(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n])) <= flat) {
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            } else {
                ++i;
            }
        }
    }
}

void requireSimple(std::span<const Vec2> pts, ColliderId id) {
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        // Starting at i + 2 skips the edge that shares a point with edge i and would always touch
        // it. A triangle has no pairs left to test.
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue; // neighbours across the closing edge
            Vec2 a = pts[i], b = pts[i + 1], c = pts[j], d = pts[(j + 1) % n];
            if (segmentsMeet(a, b, c, d))
                badShape(id, "polygon edge " + describeEdge(a, b) + " crosses or touches edge " +
                                 describeEdge(c, d));
        }
    }
}

// Valid only after requireSimple: a five-pointed star drawn in one stroke also turns the same way
// at each corner.
bool isConvex(std::span<const Vec2> pts) {
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        if (turn(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]) <= 0) return false;
    return true;
}

/// Fans a convex polygon into pieces that fit b2_maxPolygonVertices.
void splitConvex(std::span<const Vec2> pts, std::vector<b2PolygonShape>& out) {
    if (pts.size() <= b2_maxPolygonVertices) {
        out.push_back(makePiece(pts));
        return;
    }
    Vec2 fan[b2_maxPolygonVertices];
    fan[0] = pts[0];
    for (size_t start = 1; start + 1 < pts.size();) {
        // Each piece is pts[0] plus a run, and neighbouring runs share their border point so no
        // gap opens. With a limit of 8, ten points give 0, 1 to 7 and then 0, 7, 8, 9.
        size_t end = std::min(start + b2_maxPolygonVertices - 2, pts.size() - 1);
        size_t count = 1;
        for (size_t k = start; k <= end; ++k)
            fan[count++] = pts[k];
        out.push_back(makePiece({fan, count}));
        start = end;
    }
}

void earClip(std::span<const Vec2> pts, float flat, std::vector<int>& ring,
             std::vector<b2PolygonShape>& out, ColliderId id) {
    // The ring holds indices into pts and shrinks by one corner per round, so pts itself stays
    // untouched.
    ring.resize(pts.size());
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i] = static_cast<int>(i);
    while (ring.size() > 3) {
        size_t m = ring.size();
        bool clipped = false;
        for (size_t k = 0; k < m && !clipped; ++k) {
            int ia = ring[(k + m - 1) % m], ib = ring[k], ic = ring[(k + 1) % m];
            Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            float t = turn(a, b, c);
            if (std::fabs(t) > flat) {
                if (t < 0) continue; // reflex corner
                bool empty = true;
                // A corner can be cut off only if no other remaining point lies in its triangle.
                // In the L (0,0), (2,0), (2,1), (1,1), (1,2), (0,2) the corner (0,0) must wait, as
                // (1,1) lies on the line from (0,2) to (2,0); (2,0) goes first.
                for (int v : ring) {
                    if (v != ia && v != ib && v != ic && inTriangle(pts[v], a, b, c)) {
                        empty = false;
                        break;
                    }
                }
                if (!empty) continue;
                Vec2 tri[3] = {a, b, c};
                out.push_back(makePiece(tri));
            }
            // An ear, or a corner that earlier clips left straight: either way it goes.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        // Without this throw a full round that removes no corner would repeat forever.
        if (!clipped) badShape(id, "polygon could not be split into triangles");
    }
    Vec2 tri[3] = {pts[ring[0]], pts[ring[1]], pts[ring[2]]};
    if (turn(tri[0], tri[1], tri[2]) > flat) out.push_back(makePiece(tri));
}

} // namespace

std::span<const b2PolygonShape> buildPieces(std::span<const Vec2> points, ColliderId id,
                                            PolygonScratch& scratch) {
    std::vector<Vec2>& pts = scratch.points;
    pts.assign(points.begin(), points.end());
    float lo[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float hi[2] = {-lo[0], -lo[1]};
    for (Vec2 p : pts) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            badShape(id, "polygon has a non-finite point");
        lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
        lo[1] = std::min(lo[1], p.y), hi[1] = std::max(hi[1], p.y);
    }
    // Must come before the extent is used: with no points, lo and hi still hold their starting
    // values.
    if (pts.size() < 3) badShape(id, "polygon needs at least 3 points");
    float scale = std::max(hi[0] - lo[0], hi[1] - lo[1]);
    // Turns below this are rounding noise relative to the polygon's size.
    float flat = 1e-7f * scale * scale;
    std::vector<b2PolygonShape>& built = scratch.pieces;
    if (pts.size() == 4 && scale > 0) {
        // A box, every frame it moves: four turns of one sign, none flat, make a convex and
        // simple quad, which the general path below would take whole (reversed if clockwise).
        int ccw = 0, cw = 0;
        // A bow tie has two turns each way, so it falls through to the general path, where
        // requireSimple rejects it.
        for (size_t i = 0; i < 4; ++i) {
            float t = turn(pts[i], pts[(i + 1) % 4], pts[(i + 2) % 4]);
            ccw += t > flat;
            cw += t < -flat;
        }
        if (ccw == 4 || cw == 4) {
            if (cw == 4) std::reverse(pts.begin(), pts.end());
            built.clear();
            built.push_back(makePiece(pts));
            return built;
        }
    }
    clean(pts, flat);
    if (pts.size() < 3 || scale <= 0) badShape(id, "polygon has no area");
    requireSimple(pts, id);

    // Signed triangles fanned from pts[0] add up to twice the area even for a concave outline,
    // since the parts outside cancel. A negative sum means clockwise.
    float area2 = 0;
    for (size_t i = 1; i + 1 < pts.size(); ++i)
        area2 += cross(pts[i] - pts[0], pts[i + 1] - pts[0]);
    if (area2 < 0) std::reverse(pts.begin(), pts.end());

    built.clear();
    if (isConvex(pts))
        splitConvex(pts, built);
    else
        earClip(pts, flat, scratch.ring, built, id);
    if (built.empty()) badShape(id, "polygon has no area");
    return built;
}

bool overlaps(std::span<const b2PolygonShape> a, std::span<const b2PolygonShape> b) {
    b2Transform identity;
    identity.SetIdentity();
    for (const b2PolygonShape& pa : a) {
        for (const b2PolygonShape& pb : b) {
            // GJK tells whether the pieces meet at all but reads touching as meeting; the
            // separating-axis depth then rejects contacts no deeper than the slop.
            if (!b2TestOverlap(&pa, 0, &pb, 0, identity, identity)) continue;
            // One normal of either piece is enough to separate them, so both directions are tried
            // and the larger gap decides.
            if (std::max(maxSeparation(pa, pb), maxSeparation(pb, pa)) < -kTouchSlop) return true;
        }
    }
    return false;
}

bool contains(std::span<const b2PolygonShape> pieces, Vec2 p) {
    b2Transform identity;
    identity.SetIdentity();
    b2Vec2 q(p.x, p.y);
    return std::any_of(pieces.begin(), pieces.end(),
                       [&](const b2PolygonShape& s) { return s.TestPoint(identity, q); });
}

b2AABB bounds(std::span<const b2PolygonShape> pieces) {
    b2AABB box;
    box.lowerBound.Set(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    // Starts inside out so that the first vertex sets both corners. With no pieces it stays
    // inverted.
    box.upperBound = -box.lowerBound;
    for (const b2PolygonShape& s : pieces) {
        for (int32 i = 0; i < s.m_count; ++i) {
            box.lowerBound = b2Min(box.lowerBound, s.m_vertices[i]);
            box.upperBound = b2Max(box.upperBound, s.m_vertices[i]);
        }
    }
    return box;
}

} // namespace eng::physics::internal
