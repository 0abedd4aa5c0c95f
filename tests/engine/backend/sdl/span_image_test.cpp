// The software compositor against SDL's own blending, and the CPU transform's geometry.
#include "engine/backend/sdl/span_image.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/backend/sdl/soft_transform.h"

namespace eng::sdl {
namespace {

SDL_Surface* makeSurface(int w, int h, Uint32 fill) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, fill);
    return s;
}

Uint32 at(SDL_Surface* s, int x, int y) {
    return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
}

void put(SDL_Surface* s, int x, int y, Uint32 p) {
    static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = p;
}

int channelDiff(Uint32 a, Uint32 b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

// Every kind of run: varying alpha (blended), long opaque non-uniform (copied), long uniform
// opaque and translucent (filled), and transparent gaps.
SDL_Surface* everyKindOfRun() {
    SDL_Surface* src = makeSurface(120, 4, 0);
    for (int x = 0; x < 120; ++x) {
        put(src, x, 0, Uint32(x * 2) << 24 | 0x00FF8040u);     // alpha ramp
        put(src, x, 1, 0xFF000000u | Uint32(x) << 16 | 0x30u); // opaque, all different
        put(src, x, 2, x < 60 ? 0xFF2060A0u : 0x80A02060u);    // two flat runs
        put(src, x, 3, x % 20 < 10 ? 0 : 0xC0FFFFFFu);         // gaps
    }
    return src;
}

// The largest channel difference between drawing `src` at `opacity` with a span image and
// with SDL's blit at that surface alpha.
int worstAgainstSdl(SDL_Surface* src, const SpanImage& img, Uint8 opacity) {
    SDL_Surface* mine = makeSurface(130, 6, 0xFF336699u);
    SDL_Surface* sdls = makeSurface(130, 6, 0xFF336699u);
    SDL_Rect whole{0, 0, 130, 6};
    img.drawOver(mine, {0, 0, 120, 4}, 5, 1, whole, nullptr, opacity);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(src, opacity);
    SDL_Rect dst{5, 1, 120, 4};
    SDL_BlitSurface(src, nullptr, sdls, &dst);
    int worst = 0;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 130; ++x)
            worst = std::max(worst, channelDiff(at(mine, x, y), at(sdls, x, y)));
    SDL_FreeSurface(mine);
    SDL_FreeSurface(sdls);
    return worst;
}

SpanImage spanImageOf(SDL_Surface* src) {
    SoftTransform identity;
    identity.width = src->w;
    identity.height = src->h;
    return SpanImage(transformPremultiplied(src, identity));
}

TEST(SpanImage, BlendsLikeSdl) {
    SDL_Surface* src = everyKindOfRun();
    SpanImage img = spanImageOf(src);
    EXPECT_LE(worstAgainstSdl(src, img, 255), 2);
    // Only the ramp and the all-different row store pixels; flat runs keep just their colour.
    EXPECT_LE(img.storedPixels(), 240u);
    SDL_FreeSurface(src);
}

TEST(SpanImage, FadesAsItDrawsLikeSdlsSurfaceAlpha) {
    SDL_Surface* src = everyKindOfRun();
    SpanImage img = spanImageOf(src);
    for (Uint8 opacity : {0, 1, 77, 128, 254})
        EXPECT_LE(worstAgainstSdl(src, img, opacity), 2) << "opacity " << int(opacity);
    SDL_FreeSurface(src);
}

TEST(SpanImage, KeepsToTheClipAndTheMask) {
    SDL_Surface* src = makeSurface(10, 3, 0xFFFF0000u);
    SoftTransform identity;
    identity.width = 10;
    identity.height = 3;
    SpanImage img(transformPremultiplied(src, identity));
    // Covered: columns 2..4 of every row.
    std::vector<std::vector<CoverageSpan>> rows(3, std::vector<CoverageSpan>{{2, 5}});
    struct {
        bool masked, inside;
        std::vector<int> red; ///< columns that turn red
    } cases[] = {
        {false, true, {1, 2, 3, 4, 5, 6, 7}}, {true, true, {2, 3, 4}}, {true, false, {1, 5, 6, 7}}};
    for (const auto& c : cases) {
        SDL_Surface* dst = makeSurface(10, 3, 0xFF000000u);
        MaskFilter filter{&rows, c.inside};
        img.drawOver(dst, {0, 0, 10, 3}, 0, 0, {1, 0, 7, 3}, c.masked ? &filter : nullptr);
        for (int x = 0; x < 10; ++x) {
            bool red = std::find(c.red.begin(), c.red.end(), x) != c.red.end();
            EXPECT_EQ(at(dst, x, 1), red ? 0xFFFF0000u : 0xFF000000u) << "column " << x;
        }
        SDL_FreeSurface(dst);
    }
    SDL_FreeSurface(src);
}

TEST(SoftTransform, QuarterTurnMovesCornersClockwise) {
    // 2×2 sprite drawn as a 20×20 quad: red top-left, green top-right, blue bottom-left,
    // white bottom-right. A quarter turn clockwise puts red top-right.
    SDL_Surface* src = makeSurface(2, 2, 0);
    put(src, 0, 0, 0xFFFF0000u);
    put(src, 1, 0, 0xFF00FF00u);
    put(src, 0, 1, 0xFF0000FFu);
    put(src, 1, 1, 0xFFFFFFFFu);
    SoftTransform t;
    t.width = 20;
    t.height = 20;
    t.angle = 90;
    t.nearest = true;
    SoftPixels out = transformPremultiplied(src, t);
    auto px = [&](float dx, float dy) { // relative to the centre
        int x = int(out.width / 2.0f + dx), y = int(out.height / 2.0f + dy);
        return out.pixels[size_t(y) * size_t(out.width) + size_t(x)];
    };
    EXPECT_EQ(px(5, -5), 0xFFFF0000u);  // top-right: red
    EXPECT_EQ(px(5, 5), 0xFF00FF00u);   // bottom-right: green
    EXPECT_EQ(px(-5, -5), 0xFF0000FFu); // top-left: blue
    EXPECT_EQ(px(-5, 5), 0xFFFFFFFFu);  // bottom-left: white
    EXPECT_EQ(px(-12, 0), 0u);          // outside the turned quad
    SDL_FreeSurface(src);
}

} // namespace
} // namespace eng::sdl
