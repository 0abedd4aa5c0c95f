// What the sprite cache rasterises and keeps as sprites change size from frame to frame.
#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/backend/sdl/raster_worker.h"
#include "engine/backend/sdl/sprite_cache.h"
#include "engine/backend/sdl/test_support.h"

namespace eng::sdl {
namespace {

const char* kSquareSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <rect width="100" height="100" fill="#336699"/></svg>)";
const char* kDiscSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
  <circle cx="100" cy="100" r="100" fill="#ffffff"/></svg>)";

class SpriteCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        assets.write("sprites/t/square.svg", std::string(kSquareSvg));
        assets.write("sprites/t/disc.svg", std::string(kDiscSvg));
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    static std::size_t bytesOf(int w, int h) { return std::size_t(w) * std::size_t(h) * 4; }

    testing::TempAssetRoot assets;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST(SpriteCacheBuckets, StepsAreQuarterOctaves) {
    EXPECT_EQ(SpriteCache::scaleBucket(1), 0);
    EXPECT_EQ(SpriteCache::scaleBucket(2), 4);
    EXPECT_EQ(SpriteCache::scaleBucket(0.5f), -4);
    EXPECT_EQ(SpriteCache::scaleBucket(1.01f), 1);
    EXPECT_GE(SpriteCache::bucketScale(SpriteCache::scaleBucket(1.3f)), 1.3f);
    EXPECT_LT(SpriteCache::bucketScale(SpriteCache::scaleBucket(1.3f)), 1.3f * 1.19f);
}

TEST_F(SpriteCacheTest, GrowingSpritesReuseRasterBuckets) {
    SpriteCache cache(renderer, PixelStore::Texture);
    for (int px = 200; px <= 280; ++px)
        cache.texture("t/disc", float(px), float(px));
    // 200 is the natural raster; 201..280 fall in the two steps above (237.8, 282.8).
    EXPECT_EQ(cache.rasterisations(), 3);
    EXPECT_EQ(cache.texture("t/disc", 280, 280).width, 283);
}

TEST_F(SpriteCacheTest, FlatSpritesAreNeverRasterisedBeyondTheirNaturalSize) {
    SpriteCache cache(renderer, PixelStore::Texture);
    for (float px : {100.f, 400.f, 1500.f, 30.f}) {
        SpriteTexture t = cache.texture("t/square", px, px);
        EXPECT_EQ(t.width, 100) << px;
        cache.endFrame();
    }
    EXPECT_EQ(cache.rasterisations(), 1);
    EXPECT_EQ(cache.textureBytes(), bytesOf(100, 100));
}

// A zoom: the disc grows through three size steps in six frames, then holds still.
TEST_F(SpriteCacheTest, SizesPassedThroughAreDrawnFromTheRasterAtHand) {
    SpriteCache cache(renderer, PixelStore::Texture);
    cache.setSettleFrames(4);
    cache.texture("t/disc", 200, 200);
    cache.endFrame();
    for (float px : {220.f, 230.f, 260.f, 270.f, 300.f, 320.f}) {
        EXPECT_EQ(cache.texture("t/disc", px, px).width, 200) << px;
        cache.endFrame();
    }
    EXPECT_EQ(cache.rasterisations(), 1);
    int width = 0;
    for (int f = 0; f < 6; ++f) {
        width = cache.texture("t/disc", 320, 320).width;
        cache.endFrame();
    }
    EXPECT_EQ(cache.rasterisations(), 2);
    EXPECT_EQ(width, 337); // 200 × 2^(3/4), the step holding 320
}

TEST_F(SpriteCacheTest, ASpriteThatAppearsGetsItsRasterAtOnce) {
    SpriteCache cache(renderer, PixelStore::Texture);
    cache.setSettleFrames(4);
    EXPECT_EQ(cache.texture("t/disc", 320, 320).width, 337);
    cache.endFrame();
    // Back after a while off screen, at another size.
    for (int f = 0; f < 3; ++f)
        cache.endFrame();
    EXPECT_EQ(cache.texture("t/disc", 400, 400).width, 400);
}

TEST_F(SpriteCacheTest, RastersASpriteMovedAwayFromAreDroppedSoonAfter) {
    SpriteCache cache(renderer, PixelStore::Texture);
    cache.texture("t/disc", 200, 200);
    cache.texture("t/square", 100, 100);
    cache.endFrame();
    // The disc is now drawn larger; the square goes off screen.
    for (int f = 0; f < 120; ++f) {
        cache.texture("t/disc", 400, 400);
        cache.endFrame();
    }
    // The square's only raster stays (it may come back); the disc's natural one has gone.
    EXPECT_EQ(cache.textureBytes(), bytesOf(400, 400) + bytesOf(100, 100));
}

TEST_F(SpriteCacheTest, BackgroundRastersStandInUntilTheyArrive) {
    SpriteCache cache(renderer, PixelStore::Texture);
    cache.setBackgroundRasters(true);
    // The natural raster stands in until the size asked for is made.
    EXPECT_EQ(cache.texture("t/disc", 320, 320).width, 200);
    cache.finishBackgroundRasters();
    cache.endFrame();
    EXPECT_EQ(cache.texture("t/disc", 320, 320).width, 337);
    // Asked for again and again while it is made, a size is made once. The nearest raster
    // stands in until it arrives, which may be within these frames on a busy machine: the
    // worker runs on its own thread.
    int shown = 337;
    for (int f = 0; f < 5; ++f) {
        const int w = cache.texture("t/disc", 600, 600).width;
        EXPECT_TRUE(w == shown || (shown == 337 && w == 673)) << w;
        shown = w;
        cache.endFrame();
    }
    cache.finishBackgroundRasters();
    EXPECT_EQ(cache.texture("t/disc", 600, 600).width, 673);
    EXPECT_EQ(cache.rasterisations(), 3); // natural, 337, 673
}

TEST_F(SpriteCacheTest, ACacheGoesWithJobsInFlight) {
    auto cache = std::make_unique<SpriteCache>(renderer, PixelStore::Texture);
    cache->setBackgroundRasters(true);
    const SpriteTexture first = cache->texture("t/disc", 200, 200);
    ASSERT_FALSE(first.placeholder);
    cache->endFrame();
    for (int px = 300; px < 1200; px += 100) {
        SpriteTexture t = cache->texture("t/disc", float(px), float(px));
        EXPECT_FALSE(t.placeholder) << px;
        // The first new size cannot be ready yet: its job has just been handed to the worker.
        if (px == 300) {
            EXPECT_EQ(t.sourceId, first.sourceId) << "the nearest raster stands in";
        }
        cache->endFrame();
    }
    cache.reset(); // with jobs still queued: neither a hang nor a late write into freed memory
}

// A scene coming next has its sprites loaded on the background thread: its first frame
// rasterises nothing; a sprite asked for before its load came back waits for it.
TEST_F(SpriteCacheTest, PrefetchedSpritesAreReadyForTheirFirstFrame) {
    SpriteCache cache(renderer, PixelStore::Texture);
    cache.setBackgroundRasters(true);
    cache.prefetch({"t/disc", "t/square", "t/none"});
    cache.finishBackgroundRasters();
    EXPECT_EQ(cache.rasterisations(), 2);
    EXPECT_EQ(cache.naturalSize("t/disc").x, 200);
    EXPECT_EQ(cache.texture("t/disc", 200, 200).width, 200);
    EXPECT_EQ(cache.texture("t/square", 100, 100).width, 100);
    EXPECT_EQ(cache.rasterisations(), 2) << "nothing left to rasterise on the first frame";
    EXPECT_TRUE(cache.texture("t/none", 50, 50).placeholder);

    SpriteCache waiting(renderer, PixelStore::Texture);
    waiting.setBackgroundRasters(true);
    waiting.prefetch({"t/disc"});
    EXPECT_EQ(waiting.texture("t/disc", 200, 200).width, 200);
    EXPECT_EQ(waiting.rasterisations(), 1);
    // Without background rasters a prefetch does nothing; turned off, a pending one is dropped.
    SpriteCache plain(renderer, PixelStore::Texture);
    plain.prefetch({"t/disc"});
    EXPECT_EQ(plain.rasterisations(), 0);
    waiting.prefetch({"t/square"});
    waiting.setBackgroundRasters(false);
    EXPECT_EQ(waiting.texture("t/square", 100, 100).width, 100);
}

// The sprites of the scene shown and the one coming keep a raster however long they stay
// unused; a scene that comes back finds the rasters it lost made again before it is drawn.
TEST_F(SpriteCacheTest, SpritesOfTheScenesInPlayKeepTheirRasters) {
    assets.write("sprites/t/ring.svg", std::string(kDiscSvg));
    SpriteCache cache(renderer, PixelStore::Texture);
    cache.setBackgroundRasters(true);
    auto idle = [&](int frames) {
        for (int f = 0; f < frames; ++f)
            cache.endFrame();
    };
    cache.prefetch({"t/disc"});
    cache.prefetch({"t/square"});
    cache.prefetch({"t/square"}); // the same list again changes nothing
    EXPECT_EQ(cache.spritesInPlay(),
              (std::vector<std::vector<std::string>>{{"t/disc"}, {"t/square"}}));
    cache.finishBackgroundRasters();
    cache.texture("t/disc", 200, 200);
    cache.texture("t/square", 100, 100);
    cache.texture("t/ring", 200, 200); // in no list
    idle(700);                         // past the time an unused raster is kept
    EXPECT_EQ(cache.textureBytes(), bytesOf(200, 200) + bytesOf(100, 100));
    // Over budget, rasters outside play go first, however recent: a zoom's big rasters push
    // out each other, not the sprites of the scenes in play.
    cache.setBudget(bytesOf(200, 200) + bytesOf(100, 100) + bytesOf(673, 673));
    cache.texture("t/ring", 400, 400);
    cache.endFrame();
    cache.texture("t/ring", 600, 600); // made at 673 in the background
    cache.finishBackgroundRasters();
    cache.endFrame();
    cache.endFrame();
    EXPECT_EQ(cache.textureBytes(), bytesOf(200, 200) + bytesOf(100, 100) + bytesOf(673, 673))
        << "only the ring's older raster made way";
    cache.setBudget(std::size_t{48} << 20);
    idle(700);

    // A third list: the first one's sprites are no longer in play.
    cache.prefetch({"t/ring"});
    idle(700);
    cache.finishBackgroundRasters();
    int before = cache.rasterisations();
    EXPECT_EQ(cache.textureBytes(), bytesOf(100, 100) + bytesOf(673, 673)) << "square and ring";

    // The disc comes back: made again at the size last drawn, once, off the frame.
    cache.prefetch({"t/disc"});
    cache.finishBackgroundRasters();
    EXPECT_EQ(cache.rasterisations(), before + 1);
    EXPECT_EQ(cache.texture("t/disc", 200, 200).width, 200);
    EXPECT_EQ(cache.rasterisations(), before + 1);

    // Drawn before that raster arrives, it is made at once, and only once.
    cache.prefetch({"t/square"});
    cache.prefetch({"t/ring"}); // the disc leaves play
    idle(700);
    before = cache.rasterisations();
    cache.prefetch({"t/disc"});
    EXPECT_EQ(cache.texture("t/disc", 200, 200).width, 200);
    cache.finishBackgroundRasters();
    EXPECT_EQ(cache.rasterisations(), before + 1);
}

// A frame that needs one job of a long queue gets it at once, whether it is still queued, in
// hand or done; the jobs before it keep their place and come back later.
TEST(RasterWorkerTest, AHurriedJobIsFinishedWhenHurryReturns) {
    auto svg = std::make_shared<const std::vector<std::uint8_t>>(
        kDiscSvg, kDiscSvg + std::char_traits<char>::length(kDiscSvg));
    RasterWorker worker;
    std::vector<std::uint64_t> tickets;
    for (int i = 0; i < 12; ++i)
        tickets.push_back(worker.submit(svg, 1024, 1024));
    std::set<std::uint64_t> done;
    auto take = [&] {
        for (RasterWorker::Done& d : worker.collect()) {
            EXPECT_NE(d.surface, nullptr) << d.error;
            if (d.surface) {
                EXPECT_EQ(d.surface->w, 1024);
            }
            EXPECT_TRUE(done.insert(d.ticket).second) << "ticket " << d.ticket << " came twice";
            SDL_FreeSurface(d.surface);
        }
    };
    for (std::uint64_t t : {tickets.back(), tickets.front(), tickets.back(), tickets[5]}) {
        worker.hurry(t);
        take();
        EXPECT_TRUE(done.count(t)) << "ticket " << t;
    }
    worker.waitIdle();
    take();
    EXPECT_EQ(done.size(), tickets.size());
}

// A sprite declaring a huge canvas is drawn at its declared size from a raster the renderer
// can hold: rasterising 20000 px a side would take most of a minute and gigabytes.
TEST_F(SpriteCacheTest, HugeDeclaredSvgsAreRasterisedAtMostAtTheCap) {
    const auto disc = [](const std::string& size, const std::string& box) {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + " viewBox=\"" + box +
               "\"><circle cx=\"50\" cy=\"50\" r=\"50\" fill=\"#fff\"/></svg>";
    };
    assets.write("sprites/t/wide.svg", disc(R"(width="20000" height="10000")", "0 0 100 50"));
    assets.write("sprites/t/inches.svg", disc(R"(width="250in" height="250in")", "0 0 100 100"));
    assets.write("sprites/t/boxonly.svg", disc("", "0 0 30000 30000"));
    assets.write("sprites/t/absurd.svg", disc(R"(width="1e12" height="1e12")", "0 0 100 100"));
    testing::LogRecorder logs;
    struct Case {
        const char* sprite;
        float w, h;
    };
    for (const Case c : {Case{"t/wide", 20000, 10000}, Case{"t/inches", 24000, 24000},
                         Case{"t/boxonly", 30000, 30000}}) {
        SCOPED_TRACE(c.sprite);
        for (bool background : {false, true}) {
            SpriteCache cache(renderer, PixelStore::Texture);
            if (background) {
                cache.setBackgroundRasters(true);
                cache.prefetch({c.sprite});
                cache.finishBackgroundRasters();
            }
            EXPECT_EQ(cache.naturalSize(c.sprite).x, c.w);
            EXPECT_EQ(cache.naturalSize(c.sprite).y, c.h);
            const SpriteTexture t = cache.texture(c.sprite, c.w, c.h);
            EXPECT_FALSE(t.placeholder);
            EXPECT_LE(std::max(t.width, t.height), 4096);
            EXPECT_GE(std::max(t.width, t.height), 2048);
            EXPECT_NEAR(float(t.width) / float(t.height), c.w / c.h, 0.01f);
            cache.texture(c.sprite, c.w / 100, c.h / 100);
            cache.finishBackgroundRasters(); // a smaller raster made in the background
            EXPECT_LE(cache.texture(c.sprite, c.w / 100, c.h / 100).width, 400);
        }
    }
    EXPECT_EQ(logs.errors(), 0);
    EXPECT_GE(logs.count("sprites/t/wide.svg declares 20000x10000 px"), 1);

    SpriteCache cache(renderer, PixelStore::Texture);
    EXPECT_TRUE(cache.texture("t/absurd", 100, 100).placeholder);
    EXPECT_EQ(logs.count("sprites/t/absurd.svg: declares"), 1);
}

TEST_F(SpriteCacheTest, SurfaceStoreKeepsPixelsWithoutTextures) {
    SpriteCache cache(renderer, PixelStore::Surface);
    SpriteTexture t = cache.texture("t/disc", 200, 200);
    EXPECT_EQ(t.texture, nullptr);
    ASSERT_NE(t.surface, nullptr);
    EXPECT_EQ(t.surface->w, 200);
    SpriteTexture missing = cache.texture("t/none", 50, 50);
    EXPECT_TRUE(missing.placeholder);
    EXPECT_NE(missing.surface, nullptr);
}

} // namespace
} // namespace eng::sdl
