// Splitting polygons into Box2D convex pieces.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/physics/physics_test_shapes.h"
#include "engine/core/physics/shapes2d.h"

namespace eng::physics {
namespace {

using internal::buildPieces;
using internal::PolygonScratch;

/// Even-odd crossing test, the reference the pieces are checked against.
bool insideReference(const std::vector<Vec2>& poly, Vec2 p) {
    bool in = false;
    // j trails i and starts at the last point, so the edge that closes the outline is included.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vec2 a = poly[i], b = poly[j];
        // Comparing with > on both ends counts a corner shared by two edges once when the outline
        // passes through its height. It also skips level edges, so the division never has a zero
        // divisor.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// The absolute value makes the result independent of winding, which the clockwise case needs.
double area(const std::vector<Vec2>& poly) {
    double twice = 0;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        twice += double(poly[j].x) * poly[i].y - double(poly[i].x) * poly[j].y;
    return std::fabs(twice) / 2;
}

// Keeps its sign, unlike the overload above: a clockwise piece comes out negative and fails the
// winding check.
double area(const b2PolygonShape& s) {
    double twice = 0;
    for (int32 i = 0; i < s.m_count; ++i) {
        b2Vec2 a = s.m_vertices[i], b = s.m_vertices[(i + 1) % s.m_count];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return twice / 2;
}

// Outer and inner radius alternate, so each inner point is a reflex corner. The centre is (1, -2)
// rather than the origin, so that code relying on an origin inside the shape would show.
std::vector<Vec2> star(int arms, float outer, float inner) {
    std::vector<Vec2> p;
    for (int i = 0; i < 2 * arms; ++i) {
        float r = i % 2 ? inner : outer, a = i * kPi / arms;
        p.push_back({r * std::cos(a) + 1, r * std::sin(a) - 2});
    }
    return p;
}

/// Five teeth standing on a bar: many reflex corners.
std::vector<Vec2> comb() {
    std::vector<Vec2> p{{0, 0}, {9, 0}};
    // Runs from the right tooth to the left. Tooth t covers x from 2t to 2t + 1 up to y = 4, and
    // the bar ends at y = 1.
    for (int t = 4; t >= 0; --t) {
        p.push_back({2.0f * t + 1, 4});
        p.push_back({2.0f * t, 4});
        // The leftmost tooth has no gap beside it; the outline closes from (0, 4) straight down to
        // (0, 0).
        if (t > 0) {
            p.push_back({2.0f * t, 1});
            p.push_back({2.0f * t - 1, 1});
        }
    }
    return p;
}

struct Case {
    std::string name;
    std::vector<Vec2> points;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Pieces : public testing::TestWithParam<Case> {};

TEST_P(Pieces, CoverThePolygonExactly) {
    const std::vector<Vec2>& poly = GetParam().points;
    PolygonScratch scratch;
    auto pieces = buildPieces(poly, 1, scratch);
    double sum = 0;
    for (const b2PolygonShape& s : pieces) {
        ASSERT_LE(s.m_count, b2_maxPolygonVertices);
        EXPECT_EQ(s.m_radius, 0);
        EXPECT_GT(area(s), 0) << "pieces must wind counter-clockwise";
        sum += area(s);
    }
    // Equal area alone would miss an overlap that makes up for a gap of the same size, so the
    // random points below check where the pieces lie.
    EXPECT_NEAR(sum, area(poly), 1e-4 * area(poly)) << "pieces overlap or leave gaps";

    std::mt19937 rng(1234);
    b2AABB b = internal::bounds(pieces);
    // Reaching 0.5 beyond the bounds makes sure that points outside the polygon are drawn as well.
    std::uniform_real_distribution<float> x(b.lowerBound.x - 0.5f, b.upperBound.x + 0.5f);
    std::uniform_real_distribution<float> y(b.lowerBound.y - 0.5f, b.upperBound.y + 0.5f);
    for (int i = 0; i < 2000; ++i) {
        Vec2 p{x(rng), y(rng)};
        ASSERT_EQ(internal::contains(pieces, p), insideReference(poly, p))
            << "at (" << p.x << ", " << p.y << ")";
    }
}

std::vector<Vec2> reversed(std::vector<Vec2> p) {
    return {p.rbegin(), p.rend()};
}

std::vector<Vec2> circle(int n) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i)
        p.push_back({3 * std::cos(i * 2 * kPi / n), 3 * std::sin(i * 2 * kPi / n)});
    return p;
}

// The last case has points in the middle of straight edges, (2, 0) twice in a row, and a reflex
// corner at (1, 1.5), so the cleaning up of points and the splitting are tried together.
INSTANTIATE_TEST_SUITE_P(
    Polygons, Pieces,
    testing::Values(Case{"cup", test::cup().points},
                    Case{"cup clockwise", reversed(test::cup().points)},
                    Case{"star", star(7, 3, 1)}, Case{"comb", comb()},
                    Case{"convex 26-gon", circle(26)},
                    Case{"collinear and repeated points",
                         {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 2}, {1, 1.5f}, {0, 2}, {0, 1}}}));

TEST(Pieces, ConvexPolygonsStayWhole) {
    PolygonScratch scratch;
    EXPECT_EQ(buildPieces(circle(8), 1, scratch).size(), 1u);
    // A fan over 26 corners has 24 triangles, and a piece of 8 corners holds 6 of them, which
    // gives 4 pieces.
    EXPECT_EQ(buildPieces(circle(26), 1, scratch).size(), 4u); // fans of up to 8 corners
    EXPECT_EQ(buildPieces(test::rect({0, 0}, {1, 1}).corners, 1, scratch).size(), 1u);
}

TEST(Pieces, TinyPolygonsKeepTheirShape) {
    // Far below b2_linearSlop, where b2PolygonShape::Set would weld the corners away.
    PolygonScratch scratch;
    std::vector<Vec2> tiny{{0, 0}, {0.001f, 0}, {0.001f, 0.001f}, {0, 0.001f}};
    auto pieces = buildPieces(tiny, 1, scratch);
    ASSERT_EQ(pieces.size(), 1u);
    // The square measures 0.001 by 0.001, so its area is 1e-6; the tolerance is a thousandth of
    // that.
    EXPECT_NEAR(area(pieces[0]), 1e-6, 1e-9);
}

} // namespace
} // namespace eng::physics
