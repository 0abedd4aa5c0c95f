// With an ad banner on screen, no control and no play item of any scene lies under it: the
// scene is drawn and hit in the part of the screen the banner's band leaves, and every
// collider or button that is on screen at all stays inside that part. Walked for every scene
// of the build list, every banner size and both edges, with the camera where each scene's
// play takes it: once as the scene starts (what is active), once with every sliding pop-up at
// the place it slides to (active or not).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/PositionScr.h"
#include "eng/backend/backends.h"
#include "eng/core/assets.h"
#include "eng/core/camera.h"
#include "eng/core/colliders.h"
#include "eng/core/log.h"
#include "eng/core/run_state.h"
#include "eng/core/scene.h"
#include "eng/core/scene_manager.h"
#include "eng/core/ui_image.h"
#include "eng/services/ads/ad_networks.h"
#include "eng/services/engine.h"
#include "eng/services/overlay.h"
#include "support/test_world.h"

namespace {

struct Rect {
    float left, right, bottom, top;
    bool meets(const Rect& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

Rect around(eng::Vec2 c, eng::Vec2 size) {
    return {c.x - size.x / 2, c.x + size.x / 2, c.y - size.y / 2, c.y + size.y / 2};
}

// The world rectangles an object can be touched in: its enabled-or-not colliders and buttons.
std::vector<Rect> touchAreas(const eng::Object& o) {
    std::vector<Rect> out;
    eng::Vec3 p = o.position(), s = o.lossyScale();
    eng::Vec2 k{std::fabs(s.x), std::fabs(s.y)};
    auto scaled = [&](eng::Vec2 v) { return eng::Vec2{v.x * k.x, v.y * k.y}; };
    if (auto* b = o.tryGet<eng::BoxCollider2D>())
        out.push_back(around(p.xy() + scaled(b->offset), scaled(b->size)));
    if (auto* b = o.tryGet<eng::BoxCollider>())
        out.push_back(around(p.xy() + scaled(b->center.xy()), scaled(b->size.xy())));
    if (auto* c = o.tryGet<eng::SphereCollider>())
        out.push_back(
            around(p.xy() + scaled(c->center.xy()), scaled({2 * c->radius, 2 * c->radius})));
    if (auto* poly = o.tryGet<eng::PolygonCollider2D>(); poly && !poly->points.empty()) {
        Rect r{1e9f, -1e9f, 1e9f, -1e9f};
        for (eng::Vec2 q : poly->points) {
            eng::Vec2 w = p.xy() + scaled(q + poly->offset);
            r = {std::min(r.left, w.x), std::max(r.right, w.x), std::min(r.bottom, w.y),
                 std::max(r.top, w.y)};
        }
        out.push_back(r);
    }
    if (auto* u = o.tryGet<eng::UIButton>()) out.push_back(around(p.xy(), scaled(u->hitSize())));
    return out;
}

void walk(eng::Object& o, const std::function<void(eng::Object&)>& fn) {
    fn(o);
    for (auto& c : o.children())
        walk(*c, fn);
}

struct Banner {
    eng::Vec2 size;
    bool top;
};

struct CameraPlace {
    eng::Vec2 at;
    float zoom; // 0: as the scene has it
};

struct BannerClear : lvtest::WorldTest {
    BannerClear() : WorldTest(lvtest::WorldSetup::shippedScenes()) {}
};

TEST_F(BannerClear, NoColliderOrButtonOfAnySceneLiesUnderTheBanner) {
    const int scenes = static_cast<int>(engine->scenes().buildList().size());
    ASSERT_GT(scenes, 3);
    // Where play takes the camera besides its start: the drying scene's loading screen and
    // catch game. (The wash's zoom carries its controls along, so they keep their screen place.)
    std::map<int, std::vector<CameraPlace>> extra{{4, {{{0, 12}, 0}, {{30, 0}, 0}}}};
    eng::ads::AdSimulator& sim = *engine->ads().simulator('B');
    const eng::Vec2 design = eng::Camera::kDesign;
    int checked = 0, wouldBeCovered = 0;
    for (int index = 0; index < scenes; ++index) {
        engine->scenes().loadSceneNow(index);
        eng::Scene* scene = engine->scenes().activeScene();
        ASSERT_TRUE(scene);
        eng::Camera* cam = engine->mainCamera();
        if (!cam) continue;
        std::vector<CameraPlace> places{{cam->object().position().xy(), 0}};
        for (CameraPlace p : extra[index])
            places.push_back(p);
        const eng::Vec3 home = cam->object().position();
        const float zoom = cam->zoom;
        for (Banner banner : {Banner{{1280, 56}, false}, Banner{{480, 56}, false},
                              Banner{{700, 64}, false}, Banner{{1280, 56}, true}}) {
            sim.showBanner(banner.size, banner.top);
            ASSERT_TRUE(sim.bannerOnScreen());
            const eng::SceneView view = engine->overlay().sceneView();
            // The whole band is the banner's: a press on either side of a narrow banner is kept
            // from the scene as well.
            Rect band = banner.top ? Rect{0, design.x, design.y - banner.size.y, design.y}
                                   : Rect{0, design.x, 0, banner.size.y};
            for (bool shown : {false, true}) {
                std::vector<std::pair<eng::Object*, eng::Vec3>> moved;
                if (shown)
                    for (auto& root : scene->roots)
                        walk(*root, [&](eng::Object& o) {
                            if (auto* p = o.tryGet<PositionScr>()) {
                                moved.emplace_back(&o, o.localPosition());
                                o.setLocalPosition(p->targetPosition);
                            }
                        });
                for (CameraPlace place : places) {
                    cam->object().setPosition({place.at.x, place.at.y, home.z});
                    cam->zoom = place.zoom > 0 ? place.zoom : zoom;
                    for (auto& root : scene->roots)
                        walk(*root, [&](eng::Object& o) {
                            for (Rect w : touchAreas(o)) {
                                eng::Vec2 a = cam->worldToScreen({w.left, w.bottom, 0});
                                eng::Vec2 b = cam->worldToScreen({w.right, w.top, 0});
                                eng::Vec2 sa = view.toScene(a), sb = view.toScene(b);
                                // Off the scene's frame altogether (waiting off screen), or a
                                // blocker wider than the frame (a pop-up's dim): not a control in
                                // view.
                                if (!Rect{sa.x, sb.x, sa.y, sb.y}.meets({0, design.x, 0, design.y}))
                                    continue;
                                if (sb.x - sa.x >= design.x) continue;
                                // What of it can be seen: the part inside the scene's frame.
                                eng::Vec2 lo{std::max(sa.x, 0.f), std::max(sa.y, 0.f)};
                                eng::Vec2 hi{std::min(sb.x, design.x), std::min(sb.y, design.y)};
                                eng::Vec2 la = view.toScreen(lo), hb = view.toScreen(hi);
                                Rect onScreen{la.x, hb.x, la.y, hb.y};
                                ++checked;
                                // Drawn over the whole frame, a banner would have covered it.
                                if (Rect{lo.x, hi.x, lo.y, hi.y}.meets(band)) ++wouldBeCovered;
                                EXPECT_FALSE(onScreen.meets(band))
                                    << "scene " << index << ", banner " << banner.size.x << "x"
                                    << banner.size.y << (banner.top ? " top" : " bottom")
                                    << (shown ? ", pop-ups shown" : "") << ", camera at ("
                                    << place.at.x << ", " << place.at.y << "): " << o.path()
                                    << " spans y " << onScreen.bottom << ".." << onScreen.top
                                    << " on screen";
                            }
                        });
                }
                for (auto& [o, at] : moved)
                    o->setLocalPosition(at);
            }
            cam->object().setPosition(home);
            cam->zoom = zoom;
        }
        sim.hideBanner();
        EXPECT_TRUE(engine->overlay().sceneView().whole()) << "the whole screen again";
    }
    EXPECT_GT(checked, 100);
    EXPECT_GT(wouldBeCovered, 20) << "the walk looks where a banner lies";
}

TEST_F(BannerClear, APressOnTheBannersBandNeverReachesTheScene) {
    eng::ads::AdSimulator& sim = *engine->ads().simulator('B');
    sim.showBanner({480, 56}, false);
    using T = eng::InputEvent::Type;
    // On the banner and beside it: both the banner's. Above the band: the scene's.
    std::vector<eng::InputEvent> events{{T::PointerDown, {640, 20}}, {T::PointerUp, {640, 20}},
                                        {T::PointerDown, {60, 30}},  {T::PointerUp, {60, 30}},
                                        {T::PointerDown, {640, 80}}, {T::PointerUp, {640, 80}}};
    engine->overlay().filterInput(events, false);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].screen.y, 80);
    // A drag the scene holds may pass over the band and be let go there.
    events = {{T::PointerMove, {640, 20}}, {T::PointerUp, {640, 20}}};
    engine->overlay().filterInput(events, true);
    EXPECT_EQ(events.size(), 2u);
}

} // namespace
