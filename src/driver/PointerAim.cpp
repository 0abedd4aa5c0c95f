/*
 * Works out the screen point a scripted pointer presses for an object. hitCentre finds a world
 * point from the object's button or collider, and the main camera maps it to the screen. tapPoint
 * turns down objects that cannot be tapped and says why, while aimPoint takes the object's
 * position when there is no hit shape. polygonAim picks the local point for polygon colliders,
 * using inside to tell whether the centroid can be used.
 */
#include "driver/PointerAim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "driver/ObjectPaths.h"
#include "driver/ScriptError.h"
#include "eng/core/camera.h"
#include "eng/core/colliders.h"
#include "eng/core/ui_image.h"
#include "eng/services/engine.h"
#include "eng/services/overlay.h"

namespace driver {

using eng::Object;
using eng::Vec2;
using eng::Vec3;

namespace {

// Even-odd test: an edge flips the answer when its ends lie on different sides of q.y and it
// crosses that height to the right of q. For the square (0,0)-(4,4) and q (1,2), just the edge at
// x = 4 counts, so the result is true. The strict comparison also skips horizontal edges, which
// would divide by zero.
bool inside(const std::vector<Vec2>& p, Vec2 q) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > q.y) != (p[j].y > q.y) &&
            q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    return in;
}

// The object's hit centre in world space, or nothing when it has no enabled hit shape.
std::optional<Vec3> hitCentre(const Object& o) {
    if (auto* b = o.tryGet<eng::UIButton>(); b && b->enabled()) return o.position();
    for (auto& comp : o.components()) {
        if (!comp->enabled()) continue;
        const eng::Component* c = comp.get();
        if (auto* box = dynamic_cast<const eng::BoxCollider*>(c))
            return o.transformPoint(box->center);
        if (auto* s = dynamic_cast<const eng::SphereCollider*>(c))
            return o.transformPoint(s->center);
        if (auto* b2 = dynamic_cast<const eng::BoxCollider2D*>(c))
            return o.transformPoint({b2->offset.x, b2->offset.y, 0});
        // A polygon without points is passed over, so a later collider can still supply the
        // centre. The offset is in local space and must be added before transformPoint.
        if (auto* poly = dynamic_cast<const eng::PolygonCollider2D*>(c);
            poly && !poly->points.empty()) {
            Vec2 a = polygonAim(poly->points);
            return o.transformPoint({a.x + poly->offset.x, a.y + poly->offset.y, 0});
        }
    }
    return std::nullopt;
}

eng::Camera& camera(eng::Engine& e) {
    if (eng::Camera* c = e.mainCamera()) return *c;
    throw RunFailure("no enabled camera in the loaded scenes, so nothing can be pointed at");
}

} // namespace

Vec2 polygonAim(const std::vector<Vec2>& p) {
    // Shoelace sums: `area` ends up as twice the signed area, hence the divisor 3 * area below.
    // The square (0,0)-(2,2) gives area 8 and cx 24, so x = 24 / 24 = 1. Winding does not matter,
    // as the signs cancel.
    double area = 0, cx = 0, cy = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        double cross = double(p[j].x) * p[i].y - double(p[i].x) * p[j].y;
        area += cross;
        cx += (p[j].x + p[i].x) * cross;
        cy += (p[j].y + p[i].y) * cross;
    }
    Vec2 c;
    // Points on one line enclose no area and would divide by zero, so their average is taken.
    if (std::fabs(area) > 1e-9) {
        c = {float(cx / (3 * area)), float(cy / (3 * area))};
    } else {
        for (Vec2 q : p)
            c = c + q * (1.0f / p.size());
    }
    if (p.size() < 3 || inside(p, c)) return c;
    // Concave: the middle of the widest span of the polygon along the centroid's height.
    std::vector<float> xs;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > c.y) != (p[j].y > c.y))
            xs.push_back((p[j].x - p[i].x) * (c.y - p[i].y) / (p[j].y - p[i].y) + p[i].x);
    // A closed outline crosses a height an even number of times, so once sorted, neighbours pair
    // up as the spans inside it. Crossings 0, 1, 3, 5 give spans 0-1 and 3-5; the wider one puts
    // the aim at x = 4.
    std::sort(xs.begin(), xs.end());
    float best = -1;
    Vec2 out = c;
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
        if (xs[i + 1] - xs[i] > best) {
            best = xs[i + 1] - xs[i];
            out = {(xs[i] + xs[i + 1]) / 2, c.y};
        }
    return out;
}

std::optional<Vec2> tapPoint(eng::Engine& e, Object& o, std::string& why) {
    std::string name = '\'' + objectPath(e, o) + "'";
    if (!o.activeInHierarchy()) {
        why = name + " is inactive";
        return std::nullopt;
    }
    auto centre = hitCentre(o);
    if (!centre) {
        why = name + " has no enabled collider or UIButton to tap";
        return std::nullopt;
    }
    // A missing camera throws RunFailure here instead of filling `why`.
    Vec2 s = camera(e).worldToScreen(*centre);
    // Off the scene's part of the screen: outside the frame, or under a banner's strip.
    if (!e.overlay().sceneView().contains(s)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", s.x, s.y);
        why = name + " is off screen at " + buf;
        return std::nullopt;
    }
    return s;
}

// Neither activity nor visibility is checked, so the point may lie off screen.
Vec2 aimPoint(eng::Engine& e, Object& o) {
    return camera(e).worldToScreen(hitCentre(o).value_or(o.position()));
}

} // namespace driver
