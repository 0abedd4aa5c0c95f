// The software compositor against SDL's own blending, and the CPU transform's geometry.
#include "engine/backend/sdl/span_image.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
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

// Each instruction set's loops give the plain loop's pixels exactly, for every run length
// (the vector steps and the tails alike) and each kind of run: blended, one colour, faded.
TEST(SpanImage, EveryInstructionSetBlendsAsThePlainLoop) {
    std::mt19937 rng(77);
    auto pixel = [&] {
        std::uint32_t a = rng() % 4 == 0 ? 255 : rng() % 256, p = rng();
        // Premultiplied: no channel above alpha.
        std::uint32_t r = (p >> 16 & 0xFF) * a / 255, g = (p >> 8 & 0xFF) * a / 255,
                      b = (p & 0xFF) * a / 255;
        return a << 24 | r << 16 | g << 8 | b;
    };
    std::vector<std::uint32_t> src(64), dst(64);
    for (auto isa : {BlendIsa::Sse2, BlendIsa::Avx2}) {
        if (!blendIsaSupported(isa)) {
            std::printf("instruction set %d not on this processor: not compared\n", int(isa));
            continue;
        }
        for (int n = 0; n <= 40; ++n) {
            for (int kind = 0; kind < 3; ++kind) {
                for (auto& p : src)
                    p = pixel();
                for (auto& p : dst)
                    p = pixel();
                bool solid = kind == 1;
                std::uint8_t opacity = kind == 2 ? std::uint8_t(1 + rng() % 254) : 255;
                auto want = dst, got = dst;
                // One pixel in: unaligned, and the pixels past the run must stay untouched.
                blendRowWith(BlendIsa::Scalar, want.data() + 1, src.data() + 1, n, solid, opacity);
                blendRowWith(isa, got.data() + 1, src.data() + 1, n, solid, opacity);
                ASSERT_EQ(got, want) << "set " << int(isa) << ", " << n << " pixels, kind " << kind;
            }
        }
    }
    EXPECT_EQ(bestBlendIsa(), blendIsaSupported(BlendIsa::Avx2) ? BlendIsa::Avx2 : BlendIsa::Sse2);
}

} // namespace
} // namespace eng::sdl
