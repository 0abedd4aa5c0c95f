// Every label of every scene in the build list, pop-ups included, has a box that lies on the
// control it is written on with a margin (the button, row or panel behind it), and its text
// fits that box in every language: wrapped and shrunk as the renderer lays it out with the
// game's fonts, never below the readable floor, with a glyph for every character and, past
// English, a translation. English stays as it was drawn before boxes: one line at its own size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "core/Languages.h"
#include "economy/ShopManager.h"
#include "eng/core/assets.h"
#include "eng/core/lifecycle.h"
#include "eng/core/scene.h"
#include "eng/core/scene_manager.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/text_layout.h"
#include "eng/core/text_mesh.h"
#include "eng/core/translations.h"
#include "eng/core/ui_image.h"
#include "eng/services/engine.h"
#include "engine/backend/sdl/font_set.h"
#include "menus/ParentalGate.h"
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

struct Label {
    eng::Object* object;
    std::string text;
    float fontSize;
    int align;
    eng::Vec2 box;
};

std::optional<Label> labelOf(eng::Object& o) {
    if (auto* t = o.tryGet<eng::TextMesh>())
        return Label{&o, t->text, t->fontSize, t->align, t->box};
    if (auto* u = o.tryGet<eng::UIText>()) return Label{&o, u->text, u->fontSize, u->align, u->box};
    return std::nullopt;
}

// The box in world units, placed as the label aligns it.
Rect boxRect(const Label& l) {
    eng::Vec3 p = l.object->position(), s = l.object->lossyScale();
    float w = l.box.x * std::fabs(s.x), h = l.box.y * std::fabs(s.y);
    float left = l.align == 0 ? p.x : l.align == 2 ? p.x - w : p.x - w / 2;
    return {left, left + w, p.y - h / 2, p.y + h / 2};
}

void walk(eng::Object& o, const std::function<void(eng::Object&)>& fn) {
    fn(o);
    for (auto& c : o.children())
        walk(*c, fn);
}

std::string hex(const std::vector<char32_t>& cs) {
    std::ostringstream out;
    for (char32_t c : cs)
        out << " U+" << std::hex << std::uppercase << static_cast<unsigned>(c);
    return out.str();
}

std::vector<std::string> templateNames() {
    std::vector<std::string> out;
    for (auto& e :
         std::filesystem::directory_iterator(std::string(LV_ASSET_DIR) + "/scenes/templates"))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The texts the code writes into a label besides the one it is loaded with, in the language in
// use: the swipe words, the reports switch, the unlock buttons, every question the gate asks.
std::vector<std::string> textsSetByCode(const std::string& path) {
    std::vector<std::string> out;
    if (endsWith(path, "InfoText"))
        for (const char* m :
             {"You swiped left!", "You swiped right!", "You swiped down!", "You swiped up!"})
            out.push_back(eng::tr(m));
    if (endsWith(path, "ReportsToggle/Label"))
        out = {eng::tr("Reports on"), eng::tr("Reports off")};
    if (path.find("UnlockPanel/") != std::string::npos && endsWith(path, "Button/Label"))
        out = {eng::tr("Unlock"), eng::tr("Unlocked"), eng::tr("Un locked")};
    if (endsWith(path, "ParentalGate/Question"))
        for (int a = 11; a <= 39; ++a)
            for (int b = 3; b <= 9; ++b)
                out.push_back(eng::fill(eng::tr("What is %s plus %s?"),
                                        {numberInWords(a), numberInWords(b)}));
    return out;
}

// Every translation in the catalogues (po/*.po), by language.
std::map<std::string, std::vector<std::string>> translations() {
    std::map<std::string, std::vector<std::string>> out;
    auto unquote = [](const std::string& line) {
        size_t a = line.find('"'), b = line.rfind('"');
        std::string s, raw = a < b ? line.substr(a + 1, b - a - 1) : "";
        for (size_t i = 0; i < raw.size(); ++i)
            s += raw[i] == '\\' && i + 1 < raw.size() ? (raw[++i] == 'n' ? '\n' : raw[i]) : raw[i];
        return s;
    };
    for (auto& e : std::filesystem::directory_iterator(std::string(LV_ASSET_DIR) + "/../po")) {
        if (e.path().extension() != ".po") continue;
        auto& texts = out[e.path().stem().string()];
        std::ifstream f(e.path());
        bool inStr = false;
        for (std::string line; std::getline(f, line);) {
            if (line.rfind("msgstr", 0) == 0) {
                texts.push_back(unquote(line));
                inStr = true;
            } else if (inStr && line.rfind("\"", 0) == 0) {
                texts.back() += unquote(line);
            } else {
                inStr = false;
            }
        }
    }
    return out;
}

struct LabelsFit : lvtest::WorldTest {
    eng::sdl::FontSet fonts;
    LabelsFit() : WorldTest(lvtest::WorldSetup::shippedScenes()) {}
    ~LabelsFit() override { eng::Translations::instance().reset(); }

    void useLanguage(const std::string& lang) {
        restart();
        eng::setAssetRoot(LV_BUILT_ASSETS); // the compiled catalogues are in the build's copy
        languages::Install(lang, false);
    }

    // Every label of every scene, as the game writes them (the unlock page with every entry
    // bought), then of every template copied as the code copies them (the gate), in the
    // language in use.
    void eachLabel(const std::function<void(const std::string& where, Label&)>& fn) {
        const int scenes = static_cast<int>(engine->scenes().buildList().size());
        ASSERT_GT(scenes, 3);
        for (int index = 0; index < scenes; ++index) {
            engine->scenes().loadSceneNow(index);
            eng::Scene* scene = engine->scenes().activeScene();
            ASSERT_TRUE(scene);
            if (ShopManager* shop = ShopManager::Instance.get()) {
                shop->OpenShop();
                shop->PurchaseAll();
            }
            frames(1);
            for (auto& root : scene->roots)
                walk(*root, [&](eng::Object& o) {
                    if (auto l = labelOf(o)) fn("scene " + std::to_string(index), *l);
                });
        }
        for (const std::string& name : templateNames()) {
            eng::Object& copy = eng::instantiate(eng::templateObject(name));
            walk(copy, [&](eng::Object& o) {
                if (auto l = labelOf(o)) fn("template " + name, *l);
            });
            eng::destroy(copy);
            frames(1);
        }
        logs.clear();
    }

    // The layout the renderer makes of `text` in the label's box, in design pixels.
    eng::TextLayout layout(const Label& l, const std::string& text) {
        eng::Vec3 s = l.object->lossyScale();
        float px = l.fontSize * std::fabs(s.y) * 100;
        eng::Vec2 box{l.box.x * std::fabs(s.x) * 100, l.box.y * std::fabs(s.y) * 100};
        int size = static_cast<int>(std::lround(px));
        int floor = static_cast<int>(std::lround(std::min(px, eng::kMinReadableFontSize)));
        return eng::layoutText(text, box, size, floor, fonts);
    }
};

TEST_F(LabelsFit, EveryLabelHasABoxOnItsControlWithAMargin) {
    int measured = 0;
    eachLabel([&](const std::string& in, Label& l) {
        std::string where = in + ": " + l.object->path();
        EXPECT_TRUE(l.box.x > 0 && l.box.y > 0) << where << " has no box";
        auto control = controlOf(*l.object);
        if (!control) return;
        ++measured;
        Rect r = boxRect(l);
        // Clear of a button's rounded ends and of a panel's frame at the sides; the font's line
        // box may come close to the top and bottom.
        float mx = std::max(0.12f * std::min(control->width(), control->height()),
                            0.2f * control->height());
        float my = 0.05f * control->height();
        const float e = 0.002f; // the boxes are written to three decimals
        EXPECT_TRUE(r.left >= control->left + mx - e && r.right <= control->right - mx + e &&
                    r.bottom >= control->bottom + my - e && r.top <= control->top - my + e)
            << where << ": its box is " << r.width() << " x " << r.height() << " at ("
            << l.object->position().x << ", " << l.object->position().y << "); its control is "
            << control->width() << " x " << control->height() << " and leaves "
            << control->width() - 2 * mx << " x " << control->height() - 2 * my;
    });
    EXPECT_GT(measured, 10);
}

TEST_F(LabelsFit, EnglishLabelsKeepTheirOneLineAndSize) {
    ASSERT_TRUE(fonts.ready());
    eachLabel([&](const std::string& in, Label& l) {
        if (l.text.empty()) return;
        eng::TextLayout t = layout(l, l.text);
        size_t lines = static_cast<size_t>(std::count(l.text.begin(), l.text.end(), '\n')) + 1;
        eng::Vec3 s = l.object->lossyScale();
        EXPECT_TRUE(t.fits && t.lines.size() == lines &&
                    t.pixelSize == static_cast<int>(std::lround(l.fontSize * std::fabs(s.y) * 100)))
            << in << ": '" << l.text << "' on " << l.object->path() << " is laid out "
            << t.lines.size() << " line(s) at " << t.pixelSize << " px, " << t.size.x << " x "
            << t.size.y << " in " << l.box.x * 100 << " x " << l.box.y * 100;
    });
}

TEST_F(LabelsFit, EveryTextFitsItsBoxInEveryLanguageWithEveryGlyph) {
    ASSERT_TRUE(fonts.ready());
    for (const std::string& lang : languages::Shipped()) {
        useLanguage(lang);
        ASSERT_EQ(eng::Translations::instance().language(), lang) << "no catalogue for " << lang;
        int checked = 0;
        eachLabel([&](const std::string& in, Label& l) {
            std::vector<std::string> texts = textsSetByCode(l.object->path());
            texts.push_back(l.text);
            for (const std::string& text : texts) {
                if (text.empty()) continue;
                ++checked;
                eng::TextLayout t = layout(l, text);
                EXPECT_TRUE(t.fits)
                    << lang << ", " << in << ": '" << text << "' on " << l.object->path()
                    << " overflows its box " << l.box.x * 100 << " x " << l.box.y * 100
                    << " even at " << t.pixelSize << " px: " << t.size.x << " x " << t.size.y;
                auto missing = fonts.missingGlyphs(text);
                EXPECT_TRUE(missing.empty())
                    << lang << ", " << in << ": '" << text << "' on " << l.object->path()
                    << " has no glyph for" << hex(missing) << " (run scripts/gen-fonts)";
            }
        });
        EXPECT_GT(checked, 100) << lang;
    }
}

// Texts the code shows outside labels (toasts, the ad screens) draw from the same catalogues.
TEST_F(LabelsFit, EveryTranslationHasAGlyphForEachCharacter) {
    ASSERT_TRUE(fonts.ready());
    auto all = translations();
    ASSERT_GE(all.size(), 7u);
    for (auto& [lang, texts] : all)
        for (const std::string& text : texts) {
            auto missing = fonts.missingGlyphs(text);
            EXPECT_TRUE(missing.empty()) << lang << ": '" << text << "' has no glyph for"
                                         << hex(missing) << " (run scripts/gen-fonts)";
        }
}

} // namespace

namespace {
double inkOf(SDL_Surface* s) {
    double sum = 0;
    if (!s) return sum;
    for (int y = 0; y < s->h; ++y) {
        auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            sum += row[x] >> 24;
    }
    SDL_FreeSurface(s);
    return sum;
}
} // namespace

// Noto's line box is far taller than the pitch lines are set at: a line drawn below another must
// leave the one above whole (its clear margin once wiped the lower half of the line above).
TEST_F(LabelsFit, ALineBelowAnotherLeavesItWhole) {
    ASSERT_TRUE(fonts.ready());
    for (auto [first, second] :
         {std::pair<std::string, std::string>{"البدء من جديد؟", "ستُمحى كل العملات"},
          {"फिर से शुरू करें?", "सारे सिक्के मिट जाएँगे।"}}) {
        const double alone = inkOf(fonts.render({first, "x"}, 28, 1)) +
                             inkOf(fonts.render({"x", second}, 28, 1)) -
                             2 * inkOf(fonts.render({"x"}, 28, 1));
        const double together = inkOf(fonts.render({first, second}, 28, 1));
        EXPECT_GT(together, 0.97 * alone) << first << " / " << second;
    }
}
