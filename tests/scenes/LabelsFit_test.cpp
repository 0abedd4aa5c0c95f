// Every label of every scene in the build list fits the control it is written on, with a
// margin: its rendered text (the game's font at the label's size) measured against the button,
// row or panel behind it. Scenes added to the build list are covered as they land.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "economy/ShopManager.h"
#include "engine/backend/sdl/text_cache.h"
#include "platform/assets.h"
#include "platform/backends.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/run_state.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/settings_store.h"
#include "platform/sprite_renderer.h"
#include "platform/text_mesh.h"
#include "platform/ui_image.h"
#include "support/test_world.h"

namespace {

struct Rect {
    float left, right, bottom, top;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
    bool contains(eng::Vec3 p) const {
        return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
    }
};

Rect around(eng::Vec3 c, float w, float h) {
    return {c.x - w / 2, c.x + w / 2, c.y - h / 2, c.y + h / 2};
}

// An SVG's own size in pixels, drawn at 100 pixels per world unit.
std::optional<eng::Vec2> svgSize(const std::string& sprite) {
    std::ifstream f(std::string(LV_ASSET_DIR) + "/sprites/" + sprite + ".svg");
    if (!f) return std::nullopt;
    std::string head(512, '\0');
    f.read(head.data(), static_cast<std::streamsize>(head.size()));
    std::smatch w, h;
    static const std::regex rw(R"re(width="([0-9.]+)")re"), rh(R"re(height="([0-9.]+)")re");
    if (!std::regex_search(head, w, rw) || !std::regex_search(head, h, rh)) return std::nullopt;
    return eng::Vec2{std::stof(w[1]), std::stof(h[1])};
}

// The drawn rectangle of an object's sprite or interface image, in world units.
std::optional<Rect> drawnRect(const eng::Object& o) {
    eng::Vec3 s = o.lossyScale();
    if (auto* img = o.tryGet<eng::UIImage>(); img && img->size.x > 0)
        return around(o.position(), img->size.x * std::fabs(s.x), img->size.y * std::fabs(s.y));
    auto* sr = o.tryGet<eng::SpriteRenderer>();
    if (!sr || sr->sprite.empty()) return std::nullopt;
    if (sr->size.x > 0 && sr->size.y > 0)
        return around(o.position(), sr->size.x * std::fabs(s.x), sr->size.y * std::fabs(s.y));
    auto natural = svgSize(sr->sprite);
    if (!natural) return std::nullopt;
    return around(o.position(), natural->x / 100 * std::fabs(s.x),
                  natural->y / 100 * std::fabs(s.y));
}

// What a label is written on: its parent when that draws something, else the smallest drawn
// sibling under the label's anchor (a panel's board). Free-standing labels have none.
std::optional<Rect> controlOf(const eng::Object& label) {
    const eng::Object* parent = label.parent();
    if (!parent) return std::nullopt;
    if (auto r = drawnRect(*parent)) return r;
    std::optional<Rect> best;
    for (auto& sib : parent->children()) {
        if (sib.get() == &label) continue;
        auto r = drawnRect(*sib);
        if (r && r->contains(label.position()) &&
            (!best || r->width() * r->height() < best->width() * best->height()))
            best = r;
    }
    return best;
}

struct LabelsFit : lvtest::WorldTest {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<eng::sdl::TextCache> text;

    LabelsFit() : WorldTest(lvtest::WorldSetup::shippedScenes()) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        text = std::make_unique<eng::sdl::TextCache>(renderer, eng::sdl::PixelStore::Surface);
    }
    ~LabelsFit() override {
        text.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    // The rendered text's rectangle in world units, placed as the label aligns it.
    Rect textRect(const eng::Object& o, const std::string& s, float fontSize, int align) {
        float px = fontSize * std::fabs(o.lossyScale().y) * 100;
        eng::sdl::TextTexture t = text->get(s, static_cast<int>(std::lround(px)), align);
        float w = t.width / 100.0f, h = t.height / 100.0f;
        eng::Vec3 p = o.position();
        float left = align == 0 ? p.x : align == 2 ? p.x - w : p.x - w / 2;
        return {left, left + w, p.y - h / 2, p.y + h / 2};
    }
};

void walk(eng::Object& o, const std::function<void(eng::Object&)>& fn) {
    fn(o);
    for (auto& c : o.children())
        walk(*c, fn);
}

TEST_F(LabelsFit, EveryLabelOfEverySceneFitsItsControlWithAMargin) {
    ASSERT_TRUE(renderer) << SDL_GetError();
    const int scenes = static_cast<int>(engine->scenes().buildList().size());
    ASSERT_GT(scenes, 3);
    int measured = 0;
    for (int index = 0; index < scenes; ++index) {
        engine->scenes().loadSceneNow(index);
        eng::Scene* scene = engine->scenes().activeScene();
        ASSERT_TRUE(scene);
        // The unlock page's labels as the game writes them: every entry bought.
        if (ShopManager* shop = ShopManager::Instance.get()) {
            shop->OpenShop();
            shop->PurchaseAll();
        }
        for (auto& root : scene->roots)
            walk(*root, [&](eng::Object& o) {
                std::string s;
                float size = 0;
                int align = 1;
                if (auto* t = o.tryGet<eng::TextMesh>())
                    s = t->text, size = t->fontSize, align = t->align;
                else if (auto* u = o.tryGet<eng::UIText>())
                    s = u->text, size = u->fontSize, align = u->align;
                else
                    return;
                auto control = controlOf(o);
                if (s.empty() || !control) return;
                ++measured;
                Rect r = textRect(o, s, size, align);
                // Clear of a button's rounded ends and of a panel's frame at the sides; the
                // font's line box may come close to the top and bottom.
                float mx = std::max(0.12f * std::min(control->width(), control->height()),
                                    0.2f * control->height());
                float my = 0.05f * control->height();
                EXPECT_TRUE(r.left >= control->left + mx && r.right <= control->right - mx &&
                            r.bottom >= control->bottom + my && r.top <= control->top - my)
                    << "scene " << index << ": '" << s << "' on " << o.path() << " is " << r.width()
                    << " x " << r.height() << " at (" << o.position().x << ", " << o.position().y
                    << "); its control is " << control->width() << " x " << control->height()
                    << " and leaves " << control->width() - 2 * mx << " x "
                    << control->height() - 2 * my;
            });
    }
    EXPECT_GT(measured, 10);
}

} // namespace
