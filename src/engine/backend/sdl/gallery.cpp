/*
 * Builds one RenderList from fixed positions in a 1280 by 720 space where y grows upward, with
 * each feature in its own region. galleryFrame lays down the title bar, then passes the list and
 * the time to the add functions, which append items made by the three small helpers. Append order
 * matters, since later items lie on top of earlier ones. Nothing is kept between calls, so motion
 * comes from `t` alone and the same `t` gives the same frame.
 */
#include "engine/backend/sdl/gallery.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace eng {

namespace {

// Callers pass a bare name and the "gallery/" prefix is added here; a mask skips this helper and
// so spells out its full name.
DrawItem sprite(const char* name, Vec2 center, Vec2 size = {}, Color color = {}) {
    DrawItem d;
    d.kind = DrawItem::Kind::Sprite;
    d.sprite = std::string("gallery/") + name;
    d.center = center;
    d.size = size;
    d.color = color;
    return d;
}

// `align` says which part of the text sits at `center`: 0 its left end, 1 its middle, 2 its right
// end.
DrawItem text(std::string s, Vec2 center, float size, Color color, int align = 1) {
    DrawItem d;
    d.kind = DrawItem::Kind::Text;
    d.text = std::move(s);
    d.center = center;
    d.fontSize = size;
    d.color = color;
    d.align = align;
    return d;
}

DrawItem rect(Vec2 center, Vec2 size, Color color) {
    DrawItem d;
    d.kind = DrawItem::Kind::Rect;
    d.center = center;
    d.size = size;
    d.color = color;
    return d;
}

constexpr Color kInk{0.11f, 0.20f, 0.36f, 1};

void addSprites(RenderList& f, float t) {
    f.items.push_back(text("sprites, tint, mirror, rotation, alpha", {330, 610}, 22, kInk));
    f.items.push_back(sprite("shirt", {100, 510}));
    f.items.push_back(sprite("sock", {230, 510}));
    f.items.push_back(sprite("sock", {340, 510}, {}, {0.45f, 0.75f, 1.0f, 1}));
    DrawItem mirrored = sprite("sock", {440, 510}, {}, {1.0f, 0.85f, 0.35f, 1});
    // The negative x scale flips the sock left to right; both factors are 0.8 in size, so its
    // proportions hold.
    mirrored.scale = {-0.8f, 0.8f};
    f.items.push_back(mirrored);
    DrawItem star = sprite("star", {540, 510}, {110, 110});
    star.rotation = t * 90.0f;
    f.items.push_back(star);
    // Drawn after the star, so it lies on top of it.
    f.items.push_back(sprite("bubble", {580, 480}, {90, 90}, {1, 1, 1, 0.8f}));
}

void addMask(RenderList& f, float t) {
    const Vec2 c{960, 450};
    f.items.push_back(text("masks: inside / outside", c + Vec2{0, 160}, 22, kInk));
    // Masks go into a list of their own, and items refer to them just by their `mask` setting, not
    // by name.
    f.masks.push_back({"gallery/porthole", c, {240, 240}, {1, 1}, 0});
    // The stripes slide to and fro under the porthole, so the mask's edge visibly cuts them.
    DrawItem stripes = sprite("stripes", c + Vec2{std::sin(t * 0.8f) * 40.0f, 0}, {340, 340});
    stripes.rotation = 15;
    stripes.mask = MaskInteraction::VisibleInsideMask;
    f.items.push_back(stripes);
    // At 420 wide the bar sticks out 90 on either side of the 240 wide mask, and those ends are
    // what remains visible.
    DrawItem bar = rect(c + Vec2{0, -40}, {420, 34}, {0.94f, 0.28f, 0.44f, 1});
    bar.mask = MaskInteraction::VisibleOutsideMask;
    f.items.push_back(bar);
    // At full swing the shirt's edge is 70 + 60 = 130 from the centre, past the mask's half width
    // of 120, so the porthole cuts it.
    DrawItem shirt = sprite("shirt", c + Vec2{std::sin(t) * 70.0f, 10}, {120, 105});
    shirt.mask = MaskInteraction::VisibleInsideMask;
    f.items.push_back(shirt);
    f.items.push_back(sprite("porthole_rim", c, {260, 260}));
}

void addFillBars(RenderList& f, float t) {
    f.items.push_back(text("fill from the left", {250, 385}, 22, kInk));
    // The last value swings between 0 and 1, so the live bar runs from empty to full and back.
    const float fills[] = {0.25f, 0.5f, 1.0f, 0.5f + 0.5f * std::sin(t * 1.5f)};
    for (int i = 0; i < 4; ++i) {
        Vec2 c{230, 340.0f - i * 50.0f};
        // The faint full-width bar goes in first, so the unfilled part of the sprite above it
        // still shows its extent.
        f.items.push_back(rect(c, {380, 30}, {0.17f, 0.24f, 0.31f, 0.35f}));
        DrawItem fill = sprite("bar", c, {380, 30}, {0.35f, 0.85f, 0.40f, 1});
        fill.fill = fills[i];
        f.items.push_back(fill);
        std::string label = i < 3 ? std::to_string(std::lround(fills[i] * 100)) + " %" : "live";
        f.items.push_back(text(label, c + Vec2{205, 0}, 20, kInk, 0));
    }
}

// Bubbles rise from a tub and fade; each starts at its own phase so the stream looks steady.
void addParticles(RenderList& f, float t) {
    f.items.push_back(text("particles", {600, 385}, 22, kInk));
    constexpr int kCount = 18;
    for (int i = 0; i < kCount; ++i) {
        // Each bubble's phase runs from 0 to 1 in about 2.9 s and wraps. At t = 1, bubble 9 has
        // 0.35 + 0.5 = 0.85, which puts it at y = 325.5 with alpha 0.15.
        float phase = std::fmod(t * 0.35f + float(i) / kCount, 1.0f);
        float x = 600 + std::sin(i * 2.4f + t * 2.0f) * 40.0f + (i % 5 - 2) * 18.0f;
        float y = 130 + phase * 230;
        float size = 18 + (i * 7) % 22;
        f.items.push_back(sprite("bubble", {x, y}, {size, size}, {1, 1, 1, 1 - phase}));
    }
    // The tub is added last, so it hides the lower part of bubbles starting at y = 130, just
    // inside its top edge at 131.
    f.items.push_back(rect({600, 118}, {170, 26}, {0.07f, 0.54f, 0.70f, 1}));
}

void addTextAlignment(RenderList& f) {
    const float x = 1090;
    // A thin line marks the shared x, so a wrong alignment shows against it.
    f.items.push_back(rect({x, 175}, {2, 150}, {0.11f, 0.20f, 0.36f, 0.5f}));
    f.items.push_back(text("left aligned", {x, 230}, 24, {0.07f, 0.54f, 0.70f, 1}, 0));
    f.items.push_back(text("centred", {x, 180}, 24, {0.94f, 0.28f, 0.44f, 1}, 1));
    f.items.push_back(text("right aligned", {x, 130}, 24, {0.02f, 0.60f, 0.45f, 1}, 2));
}

} // namespace

RenderList galleryFrame(float t) {
    RenderList f;
    f.items.push_back(rect({640, 690}, {1280, 60}, {1, 1, 1, 0.45f}));
    f.items.push_back(text("Lathervale engine gallery", {640, 690}, 34, kInk));
    addSprites(f, t);
    addMask(f, t);
    addFillBars(f, t);
    addParticles(f, t);
    addTextAlignment(f);
    DrawItem spin = rect({1200, 60}, {60, 60}, {1.0f, 0.82f, 0.25f, 0.9f});
    // Turns against the star and at half its rate, so both signs of rotation are on show.
    spin.rotation = -t * 45.0f;
    f.items.push_back(spin);
    char clock[32];
    std::snprintf(clock, sizeof clock, "t = %.2f s", t);
    f.items.push_back(text(clock, {20, 24}, 18, kInk, 0));
    return f;
}

} // namespace eng
