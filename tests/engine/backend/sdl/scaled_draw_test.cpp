// Sprites drawn scaled straight from their raster (a size that changes every frame).
#include "engine/backend/sdl/scaled_draw.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace eng::sdl {
namespace {

// Packed as ARGB8888, with alpha in the top byte. kGrey is also the background of most targets
// here, so a grey result means that nothing was drawn at that pixel.
constexpr Uint32 kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu,
                 kClear = 0x00000000u, kGrey = 0xFF808080u;

// 2×2 raster: red, green / blue, transparent.
SDL_Surface* quadrants() {
    // The caller frees the surface. pitch counts bytes, so pitch / 4 is the step from one row of
    // 32-bit pixels to the next.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* p = static_cast<Uint32*>(s->pixels);
    p[0] = kRed;
    p[1] = kGreen;
    p[s->pitch / 4] = kBlue;
    p[s->pitch / 4 + 1] = kClear;
    return s;
}

// Evaluated left to right as (y * pitch) / 4 + x, which fits 32-bit formats only. Nothing checks
// bounds, so x and y must lie inside the surface.
Uint32 at(SDL_Surface* s, int x, int y) {
    return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
}

TEST(ScaledDraw, SamplesTheRasterAcrossTheQuad) {
    struct Case {
        const char* what;
        // Braced below in the order quad, shown fraction, mirrored, upside down, tint, angle in
        // degrees, pivot. What a case leaves out keeps its default.
        ScaledDraw d;
        Uint32 topLeft, topRight, bottomLeft, bottomRight; // of the 20×20 target, by quadrant
    };
    const SDL_FRect whole{0, 0, 20, 20};
    // On the full quad each raster pixel covers 10×10 target pixels, so the probes at 4 and 15
    // fall in different quadrants. In "half size" the probe at 4 maps to 4.5 / 10 * 2 = 0.9, still
    // raster pixel 0, so pure red there also shows that neighbours are not blended in. The tint
    // multiplies channels: its zero green turns the green pixel into opaque black.
    const Case cases[] = {
        {"plain", {whole}, kRed, kGreen, kBlue, kGrey},
        {"mirrored", {whole, 1, true}, kGreen, kRed, kGrey, kBlue},
        {"upside down", {whole, 1, false, true}, kBlue, kGrey, kRed, kGreen},
        {"half fill keeps the left", {whole, 0.5f}, kRed, kGrey, kBlue, kGrey},
        {"mirrored half fill keeps the sprite's left, on the right",
         {whole, 0.5f, true},
         kGrey,
         kRed,
         kGrey,
         kBlue},
        {"tinted", {whole, 1, false, false, {255, 0, 255, 255}}, kRed, 0xFF000000u, kBlue, kGrey},
        {"half size", {{0, 0, 10, 10}}, kRed, kGrey, kGrey, kGrey},
        {"a quarter turn clockwise",
         {whole, 1, false, false, {255, 255, 255, 255}, 90, {10, 10}},
         kBlue,
         kRed,
         kGrey,
         kGreen},
        {"a half turn",
         {whole, 1, false, false, {255, 255, 255, 255}, 180, {10, 10}},
         kGrey,
         kBlue,
         kGreen,
         kRed},
    };
    SDL_Surface* src = quadrants();
    for (const Case& c : cases) {
        SDL_Surface* target =
            SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
        // A fresh grey target per case keeps one case's pixels from passing for another's.
        SDL_FillRect(target, nullptr, kGrey);
        drawScaledOver(target, src, c.d, {0, 0, 20, 20});
        EXPECT_EQ(at(target, 4, 4), c.topLeft) << c.what;
        EXPECT_EQ(at(target, 15, 4), c.topRight) << c.what;
        EXPECT_EQ(at(target, 4, 15), c.bottomLeft) << c.what;
        EXPECT_EQ(at(target, 15, 15), c.bottomRight) << c.what;
        SDL_FreeSurface(target);
    }
    SDL_FreeSurface(src);
}

TEST(ScaledDraw, FadesAndKeepsToTheClipAndTheMask) {
    SDL_Surface* src = quadrants();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(target, nullptr, 0xFF000000u);
    // Rows 0..9 let columns 0..4 through; the clip keeps the top half only.
    std::vector<std::vector<CoverageSpan>> rows(20);
    for (int y = 0; y < 10; ++y)
        rows[std::size_t(y)] = {{0, 5}};
    // Holds a pointer to rows, so rows has to outlive the draw. With true, pixels inside the spans
    // are let through; rows 10..19 have no spans and let nothing through.
    MaskFilter inside{&rows, true};
    ScaledDraw d{{0, 0, 20, 20}, 1, false, false, {255, 255, 255, 128}};
    drawScaledOver(target, src, d, {0, 0, 20, 10}, &inside);
    // Alpha 128 of 255 leaves 255 * 128 / 255 = 128 = 0x80 of red, and the black below keeps the
    // target opaque. Column 7 samples the same red raster pixel, so its black comes from the mask.
    EXPECT_EQ(at(target, 2, 2), 0xFF800000u);  // half of red over black
    EXPECT_EQ(at(target, 7, 2), 0xFF000000u);  // masked off
    EXPECT_EQ(at(target, 2, 15), 0xFF000000u); // clipped
    SDL_FreeSurface(target);
    SDL_FreeSurface(src);
}

TEST(ScaledDraw, TheReadyCopyDrawsAsThePixelByPixelPath) {
    // A raster with soft edges, drawn tinted and faded, scaled, turned and mirrored.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<Uint32*>(src->pixels);
    // Each channel stays within a byte (alpha 0..240, red 0..180, green 0..200, blue 80..200), so
    // the shifted fields never overlap. Colour is not premultiplied: column 0 has alpha 0 but blue
    // 200.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            px[y * src->pitch / 4 + x] = Uint32((x * 40) % 256) << 24 | Uint32(30 * x) << 16 |
                                         Uint32(50 * y) << 8 | Uint32(200 - 20 * x);
    const SDL_Color tint{200, 120, 255, 170};
    const ScaledDraw cases[] = {
        {{1.5f, 2.5f, 31, 17}, 1, false, false, tint},
        {{3, 1, 25, 22}, 0.6f, true, false, tint, 33, {12, 9}},
        {{0, 0, 40, 30}, 1, false, true, {255, 255, 255, 255}, -70, {20, 15}},
    };
    // One cache serves all the cases under key 1. The first two share a tint and the third has
    // another, so a copy kept for that key must not be drawn with the wrong tint.
    LiveRasters live;
    for (const ScaledDraw& c : cases) {
        SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(a, nullptr, kGrey);
        SDL_FillRect(b, nullptr, kGrey);
        drawScaledOver(a, src, c, {0, 0, 40, 30});
        ScaledDraw ready = c;
        // The last argument is the number of target pixels covered, here the whole 40×30 target.
        // Only the ready pointer differs between the two draws, so any difference comes from the
        // path taken.
        ready.ready = live.get(1, src, c.tint, std::size_t{40} * 30);
        ASSERT_NE(ready.ready, nullptr);
        drawScaledOver(b, src, ready, {0, 0, 40, 30});
        // Compares all four channels, alpha included, and allows a difference of 2 for rounding.
        // >> binds tighter than &, so each channel is shifted down before it is masked.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                for (int shift = 0; shift < 32; shift += 8)
                    ASSERT_NEAR(int(at(a, x, y) >> shift & 0xFF), int(at(b, x, y) >> shift & 0xFF),
                                2)
                        << "at " << x << ", " << y << " turned " << c.angle;
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
    // A raster far larger than the pixels it covers is read as it is.
    EXPECT_NE(live.get(2, src, tint, 0), nullptr); // a small one always is
    // 512 * 512 = 262144 raster pixels against 1200 covered: get answers null, and a draw whose
    // ready is null reads the raster itself.
    SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(live.get(3, big, tint, std::size_t{40} * 30), nullptr);
    SDL_FreeSurface(big);
    SDL_FreeSurface(src);
}

TEST(ScaledDraw, BoundsAreThePixelsWhoseCentresTheQuadCovers) {
    // Pixel n has its centre at n + 0.5. A left edge at 0.4 still takes in the centre at 0.5, so x
    // is 0.
    EXPECT_EQ(scaledBounds({{0.4f, 0.6f, 10, 10}}).x, 0);
    // Across, 0.6..10.6 holds the centres 1.5 to 10.5, which is 10 pixels from 1. Down, 0.4..10.6
    // holds 0.5 to 10.5, which is 11 pixels from 0.
    SDL_Rect r = scaledBounds({{0.6f, 0.4f, 10.0f, 10.2f}});
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(r.w, 10);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.h, 11);
    // 5.0..5.2 reaches no centre, so a sliver gives an empty width rather than one pixel.
    EXPECT_EQ(scaledBounds({{5, 5, 0.2f, 10}}).w, 0);
    // A 20×10 quad turned a quarter about its centre stands 10 wide and 20 tall.
    SDL_Rect turned = scaledBounds({{0, 0, 20, 10}, 1, false, false, {}, 90, {10, 5}});
    // The centre (10, 5) stays put, so the quad spans x 5..15 and y -5..15. The bounds are not cut
    // to a target, hence the negative y.
    EXPECT_EQ(turned.x, 5);
    EXPECT_EQ(turned.w, 10);
    EXPECT_EQ(turned.y, -5);
    EXPECT_EQ(turned.h, 20);
}

} // namespace
} // namespace eng::sdl
