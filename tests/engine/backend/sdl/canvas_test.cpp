// Frames drawn offscreen with the software renderer and checked pixel by pixel.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include "engine/backend/sdl/offscreen_canvas.h"
#include "engine/backend/sdl/sprite_cache.h"
#include "engine/backend/sdl/test_support.h"

namespace eng::sdl {
namespace {

using Px = RgbaImage::Pixel;

constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};
constexpr Px kClearPx{0, 0, 0, 255}; // the tests clear to opaque black

const char* kSquareSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <rect width="100" height="100" fill="#ffffff"/></svg>)";
const char* kDiscSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
  <circle cx="100" cy="100" r="100" fill="#ffffff"/></svg>)";
// Left half red, right half blue: shows mirroring.
const char* kHalvesSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">
  <rect width="50" height="50" fill="#ff0000"/><rect x="50" width="50" height="50" fill="#0000ff"/>
  </svg>)";
// Mostly transparent: only a faint (alpha 0.3) disc, which must not count as mask.
const char* kFaintSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
  <circle cx="100" cy="100" r="100" fill="#ffffff" fill-opacity="0.3"/></svg>)";

void writeTestSprites(const testing::TempAssetRoot& assets) {
    assets.write("sprites/t/square.svg", std::string(kSquareSvg));
    assets.write("sprites/t/disc.svg", std::string(kDiscSvg));
    assets.write("sprites/t/halves.svg", std::string(kHalvesSvg));
    assets.write("sprites/t/faint.svg", std::string(kFaintSvg));
    assets.write("sprites/t/broken.svg", std::string("<svg this is not"));
    assets.copyFont();
}

// Every case runs on each drawing path: straight into the surface (headless, benchmark), SDL
// renderer calls with ready-made copies (a window's software renderer) and plain renderer calls
// (what an accelerated renderer gets), all executed by SDL's software renderer here.
class CanvasTest : public ::testing::TestWithParam<CanvasPath> {
  protected:
    void SetUp() override {
        writeTestSprites(assets);
        frame.clear = {0, 0, 0, 1};
    }
    CanvasPath path() const { return GetParam(); }

    static DrawItem rect(Vec2 c, Vec2 size, Color color) {
        DrawItem d;
        d.kind = DrawItem::Kind::Rect;
        d.center = c;
        d.size = size;
        d.color = color;
        return d;
    }
    static DrawItem sprite(const std::string& name, Vec2 c, Vec2 size, Color color = {}) {
        DrawItem d;
        d.sprite = name;
        d.center = c;
        d.size = size;
        d.color = color;
        return d;
    }
    static DrawItem text(const std::string& s, Vec2 c, int align, Color color) {
        DrawItem d;
        d.kind = DrawItem::Kind::Text;
        d.text = s;
        d.center = c;
        d.fontSize = 40;
        d.align = align;
        d.color = color;
        return d;
    }

    // Pixel at a design point of a 1280×720 frame (y up).
    Px at(float x, float y) {
        if (image.width == 0) image = renderToImage(frame, 1280, 720, path());
        return image.at(static_cast<int>(x), static_cast<int>(720 - y));
    }

    static bool near(Px p, Px q, int tol = 3) {
        return std::abs(p.r - q.r) <= tol && std::abs(p.g - q.g) <= tol &&
               std::abs(p.b - q.b) <= tol && std::abs(p.a - q.a) <= tol;
    }

    testing::TempAssetRoot assets;
    RenderList frame;
    RgbaImage image;
};

TEST_P(CanvasTest, LaterItemsDrawOnTop) {
    frame.items = {rect({640, 360}, {200, 200}, kRed), rect({700, 360}, {200, 200}, kBlue)};
    EXPECT_EQ(at(560, 360), (Px{255, 0, 0, 255}));
    EXPECT_EQ(at(680, 360), (Px{0, 0, 255, 255})); // overlap: the later one
    EXPECT_EQ(at(780, 360), (Px{0, 0, 255, 255}));
    EXPECT_EQ(at(900, 360), kClearPx);

    std::swap(frame.items[0], frame.items[1]);
    image = {};
    EXPECT_EQ(at(680, 360), (Px{255, 0, 0, 255}));
}

TEST_P(CanvasTest, DesignOriginIsBottomLeft) {
    frame.items = {rect({50, 50}, {100, 100}, kRed)};
    EXPECT_EQ(at(10, 10), (Px{255, 0, 0, 255}));
    EXPECT_EQ(image.at(10, 710), (Px{255, 0, 0, 255})); // bottom rows of the image
    EXPECT_EQ(image.at(10, 10), kClearPx);
}

TEST_P(CanvasTest, MaskedItemsShowOnlyInsideOrOutsideTheMaskUnion) {
    // Two discs side by side form the mask; the faint one is below the 0.5 alpha threshold.
    frame.masks = {{"t/disc", {400, 360}, {200, 200}},
                   {"t/disc", {640, 360}, {200, 200}},
                   {"t/faint", {900, 360}, {200, 200}}};
    DrawItem inside = rect({640, 360}, {1200, 100}, kRed);
    inside.mask = MaskInteraction::VisibleInsideMask;
    DrawItem outside = rect({640, 200}, {1200, 240}, kBlue);
    outside.mask = MaskInteraction::VisibleOutsideMask;
    frame.items = {rect({640, 360}, {1280, 720}, kGreen), inside, outside};

    EXPECT_EQ(at(400, 360), (Px{255, 0, 0, 255})); // inside the first disc
    EXPECT_EQ(at(640, 380), (Px{255, 0, 0, 255})); // inside the second
    EXPECT_EQ(at(520, 400), (Px{0, 255, 0, 255})); // between them: the green stays
    EXPECT_EQ(at(900, 360), (Px{0, 255, 0, 255})); // the faint disc is no mask
    EXPECT_EQ(at(400, 300), (Px{0, 255, 0, 255})); // outside-masked item hidden in the disc
    EXPECT_EQ(at(400, 200), (Px{0, 0, 255, 255})); // and shown below it
    EXPECT_EQ(at(900, 300), (Px{0, 0, 255, 255}));
}

TEST_P(CanvasTest, MasksThemselvesAreNotDrawn) {
    frame.masks = {{"t/disc", {640, 360}, {200, 200}}};
    DrawItem inside = rect({100, 100}, {50, 50}, kRed); // nowhere near the mask
    inside.mask = MaskInteraction::VisibleInsideMask;
    frame.items = {inside};
    EXPECT_EQ(at(640, 360), kClearPx);
    EXPECT_EQ(at(100, 100), kClearPx);
}

TEST_P(CanvasTest, MaskCoverageFollowsTheMasksBetweenFrames) {
    OffscreenCanvas canvas(1280, 720, path());
    DrawItem inside = rect({640, 360}, {1280, 720}, kRed);
    inside.mask = MaskInteraction::VisibleInsideMask;
    frame.items = {inside};
    frame.masks = {{"t/disc", {300, 360}, {200, 200}}};
    canvas.draw(frame);
    EXPECT_EQ(canvas.image().at(300, 360), (Px{255, 0, 0, 255}));
    frame.masks[0].center = {900, 360};
    canvas.draw(frame);
    RgbaImage img = canvas.image();
    EXPECT_EQ(img.at(300, 360), kClearPx);
    EXPECT_EQ(img.at(900, 360), (Px{255, 0, 0, 255}));
}

TEST_P(CanvasTest, MasksAddedFrameByFrameCoverAsIfDrawnAllAtOnce) {
    // Stamps laid one a frame, overlapping so that their soft edges add up, some turned and
    // one off the frame: each frame equals the same frame drawn afresh.
    OffscreenCanvas canvas(640, 360, path());
    DrawItem inside = rect({640, 360}, {1280, 720}, kRed);
    inside.mask = MaskInteraction::VisibleInsideMask;
    frame.items = {rect({640, 360}, {1280, 720}, kBlue), inside};
    for (int i = 0; i < 8; ++i) {
        MaskItem m{i % 3 ? "t/disc" : "t/square",
                   {500.0f + 47.0f * float(i), 340.0f + 13.0f * float(i % 4)},
                   {120.0f + float(i % 2) * 17, 120}};
        m.rotation = float(i) * 17;
        if (i == 5) m.center = {-200, 360};
        frame.masks.push_back(m);
        canvas.draw(frame);
        RgbaImage fresh = renderToImage(frame, 640, 360, path());
        ASSERT_TRUE(canvas.image().pixels == fresh.pixels) << "after mask " << i;
    }
}

TEST_P(CanvasTest, MasksOffScreenCoverNothing) {
    frame.masks = {{"t/disc", {-400, 360}, {200, 200}}};
    DrawItem inside = rect({640, 360}, {1280, 720}, kRed);
    inside.mask = MaskInteraction::VisibleInsideMask;
    DrawItem outside = rect({640, 100}, {1280, 100}, kBlue);
    outside.mask = MaskInteraction::VisibleOutsideMask;
    frame.items = {inside, outside};
    EXPECT_EQ(at(10, 360), kClearPx);
    EXPECT_EQ(at(10, 100), (Px{0, 0, 255, 255}));
    EXPECT_EQ(at(1270, 100), (Px{0, 0, 255, 255}));
}

TEST_P(CanvasTest, HalfFillDrawsTheLeftHalf) {
    for (bool useSprite : {false, true}) {
        SCOPED_TRACE(useSprite ? "sprite" : "rect");
        DrawItem bar = useSprite ? sprite("t/square", {640, 360}, {400, 40}, kGreen)
                                 : rect({640, 360}, {400, 40}, kGreen);
        bar.fill = 0.5f;
        frame.items = {bar};
        image = {};
        EXPECT_EQ(at(450, 360), (Px{0, 255, 0, 255}));
        EXPECT_EQ(at(635, 360), (Px{0, 255, 0, 255}));
        EXPECT_EQ(at(645, 360), kClearPx);
        EXPECT_EQ(at(830, 360), kClearPx);
    }
}

TEST_P(CanvasTest, ZeroFillDrawsNothing) {
    DrawItem bar = rect({640, 360}, {400, 40}, kGreen);
    bar.fill = 0;
    frame.items = {bar};
    EXPECT_EQ(at(450, 360), kClearPx);
}

TEST_P(CanvasTest, RotationIsCounterClockwiseAboutTheCentre) {
    // A half-filled horizontal bar turned a quarter counter-clockwise points its filled
    // (left) half down.
    DrawItem bar = rect({640, 360}, {200, 20}, kRed);
    bar.fill = 0.5f;
    bar.rotation = 90;
    frame.items = {bar};
    EXPECT_EQ(at(640, 300), (Px{255, 0, 0, 255}));
    EXPECT_EQ(at(640, 420), kClearPx);
    EXPECT_EQ(at(600, 360), kClearPx);
}

TEST_P(CanvasTest, AlphaBlendsOverWhatIsBelow) {
    frame.items = {rect({640, 360}, {200, 200}, kBlue),
                   rect({640, 360}, {200, 200}, {1, 0, 0, 0.5f})};
    EXPECT_TRUE(near(at(640, 360), {128, 0, 127, 255})) << int(at(640, 360).r);
}

TEST_P(CanvasTest, SpritesAreTintedAndMirrored) {
    DrawItem plain = sprite("t/halves", {300, 360}, {});
    plain.scale = {2, 2}; // natural 100×50, drawn 200×100
    DrawItem mirrored = plain;
    mirrored.center = {900, 360};
    mirrored.scale = {-2, 2};
    DrawItem tinted = sprite("t/square", {640, 600}, {100, 100}, {0, 1, 0, 1});
    frame.items = {plain, mirrored, tinted};
    EXPECT_EQ(at(220, 360), (Px{255, 0, 0, 255}));
    EXPECT_EQ(at(380, 360), (Px{0, 0, 255, 255}));
    EXPECT_EQ(at(410, 360), kClearPx); // 200 wide, not 100
    EXPECT_EQ(at(820, 360), (Px{0, 0, 255, 255}));
    EXPECT_EQ(at(980, 360), (Px{255, 0, 0, 255}));
    EXPECT_EQ(at(640, 600), (Px{0, 255, 0, 255}));
}

TEST_P(CanvasTest, MirroredFillKeepsTheSpritesOwnLeftPart) {
    // Filled from the sprite's left (red), which mirroring puts on the screen's right.
    DrawItem bar = sprite("t/halves", {640, 360}, {-400, 100});
    bar.fill = 0.5f;
    frame.items = {bar};
    EXPECT_EQ(at(600, 360), kClearPx);
    EXPECT_EQ(at(700, 360), (Px{255, 0, 0, 255}));
    EXPECT_EQ(at(830, 360), (Px{255, 0, 0, 255}));
}

// A background over the whole view hides the clear; where it leaves any of the view
// uncovered or see-through, the clear shows there.
TEST_P(CanvasTest, TheClearShowsWhereverTheBackgroundDoesNotCover) {
    const Px red{255, 0, 0, 255}, white{255, 255, 255, 255};
    // A picture of the view's own size, drawn as it is: opaque to its edges.
    SDL_Surface* wall = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(wall, nullptr);
    SDL_FillRect(wall, nullptr, 0xFFFFFFFFu);
    std::filesystem::create_directories(assets.dir() / "sprites/t");
    ASSERT_EQ(IMG_SavePNG(wall, (assets.dir() / "sprites/t/wall.png").string().c_str()), 0);
    SDL_FreeSurface(wall);
    struct Case {
        const char* sprite;
        Vec2 centre;
        Px corner, middle;
    } cases[] = {
        {"t/wall", {640, 360}, white, white},
        {"t/wall", {644, 360}, red, white}, // the left edge is left bare
        {"t/disc", {640, 360}, red, white}, // transparent corners
    };
    for (const Case& c : cases) {
        frame.clear = {1, 0, 0, 1};
        frame.items = {sprite(c.sprite, c.centre, {1280, 720})};
        image = {};
        EXPECT_EQ(at(0.5f, 0.5f), c.corner) << c.sprite << " at " << c.centre.x;
        EXPECT_EQ(at(640, 360), c.middle) << c.sprite << " at " << c.centre.x;
    }
}

TEST_P(CanvasTest, PngSpritesLoadToo) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    std::filesystem::create_directories(assets.dir() / "sprites/t");
    ASSERT_EQ(IMG_SavePNG(s, (assets.dir() / "sprites/t/red.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    frame.items = {sprite("t/red", {640, 360}, {64, 64})};
    EXPECT_EQ(at(640, 360), (Px{255, 0, 0, 255}));
    EXPECT_EQ(at(600, 360), kClearPx);
}

TEST_P(CanvasTest, UnloadableSpritesAreLoggedOnceAndDrawnAsCheckers) {
    for (const char* name : {"nope/shirt9", "t/broken", "../escape"}) {
        SCOPED_TRACE(name);
        testing::LogRecorder logs;
        OffscreenCanvas canvas(1280, 720, path());
        frame.items = {sprite(name, {640, 360}, {200, 200})};
        canvas.draw(frame);
        canvas.draw(frame);
        EXPECT_EQ(logs.count(std::string("ASSETS: cannot load sprite '") + name + "'"), 1);
        RgbaImage img = canvas.image();
        int magenta = 0, black = 0, other = 0;
        for (int y = 270; y < 450; y += 10)
            for (int x = 550; x < 730; x += 10) {
                Px p = img.at(x, y);
                if (p == Px{255, 0, 255, 255})
                    ++magenta;
                else if (p == Px{0, 0, 0, 255})
                    ++black;
                else
                    ++other;
            }
        EXPECT_GT(magenta, 50);
        EXPECT_GT(black, 50);
        EXPECT_EQ(other, 0);
    }
}

TEST_P(CanvasTest, TextIsDrawnInItsColourAndAligned) {
    frame.items = {text("Wash", {640, 500}, 0, kRed), text("Wash", {640, 200}, 2, kBlue)};
    image = renderToImage(frame, 1280, 720, path());
    auto countIn = [&](int x0, int x1, int y0, int y1, Px colour) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += near(image.at(x, y), colour, 40);
        return n;
    };
    // Rows are from the top: y = 500 is row 220, y = 200 is row 520.
    EXPECT_GT(countIn(640, 800, 195, 245, {255, 0, 0, 255}), 200); // left aligned: to the right
    EXPECT_EQ(countIn(480, 638, 195, 245, {255, 0, 0, 255}), 0);
    EXPECT_GT(countIn(480, 640, 495, 545, {0, 0, 255, 255}), 200); // right aligned: to the left
    EXPECT_EQ(countIn(642, 800, 495, 545, {0, 0, 255, 255}), 0);
}

TEST_P(CanvasTest, FramesOfOtherShapesAreLetterboxed) {
    RenderList f;
    f.clear = {1, 1, 1, 1};
    f.items = {rect({10, 10}, {20, 20}, kRed)};
    RgbaImage img = renderToImage(f, 1000, 1000, path()); // scale 0.78125, bars 218.75 px high
    EXPECT_EQ(img.at(500, 100), (Px{0, 0, 0, 255}));      // top bar
    EXPECT_EQ(img.at(500, 900), (Px{0, 0, 0, 255}));      // bottom bar
    EXPECT_EQ(img.at(500, 500), (Px{255, 255, 255, 255}));
    EXPECT_EQ(img.at(5, 776), (Px{255, 0, 0, 255})); // design (10,10) near the frame's bottom-left
    EXPECT_EQ(img.at(5, 790), (Px{0, 0, 0, 255}));
}

TEST_P(CanvasTest, ItemsDoNotSpillIntoTheBars) {
    RenderList f;
    f.items = {rect({640, 360}, {3000, 3000}, kRed)};
    RgbaImage img = renderToImage(f, 1000, 1000, path());
    EXPECT_EQ(img.at(500, 100), (Px{0, 0, 0, 255}));
    EXPECT_EQ(img.at(500, 500), (Px{255, 0, 0, 255}));
}

// A window's canvas draws a sprite whose size changes every frame straight from its raster;
// what shows must still be the sprite, in its place, each frame, and the same once it holds.
struct WindowCanvas : ::testing::Test {
    WindowCanvas() {
        writeTestSprites(assets);
        canvas.setSettleFrames(4);
        frame.clear = {0, 0, 0, 1};
        halves.sprite = "t/halves";
        halves.center = {640, 360};
    }
    testing::TempAssetRoot assets;
    OffscreenCanvas canvas{1280, 720};
    RenderList frame;
    DrawItem halves;
};

TEST_F(WindowCanvas, AGrowingSpriteShowsInPlaceEveryFrame) {
    for (int f = 0; f < 20; ++f) {
        float w = f < 12 ? 200.0f + 10.0f * f : 310.0f; // grows, then holds
        halves.size = {w, w / 2};
        frame.items = {halves};
        canvas.draw(frame);
        RgbaImage img = canvas.image();
        int left = int(640 - w / 4), right = int(640 + w / 4), y = 360;
        EXPECT_EQ(img.at(left, y), (RgbaImage::Pixel{255, 0, 0, 255})) << "frame " << f;
        EXPECT_EQ(img.at(right, y), (RgbaImage::Pixel{0, 0, 255, 255})) << "frame " << f;
        EXPECT_EQ(img.at(int(640 - w / 2) - 3, y), (RgbaImage::Pixel{0, 0, 0, 255})) << f;
        EXPECT_EQ(img.at(int(640 + w / 2) + 3, y), (RgbaImage::Pixel{0, 0, 0, 255})) << f;
    }
}

// The same for a sprite that turns a little every frame (a spinning drum).
TEST_F(WindowCanvas, ASpinningSpriteShowsTurnedEveryFrame) {
    halves.size = {200, 100}; // turned a quarter: 100 wide, 200 tall
    for (int f = 0; f < 12; ++f) {
        // About a quarter turn counter-clockwise: the red left half comes to the bottom.
        halves.rotation = 88.0f + 0.5f * float(f);
        frame.items = {halves};
        canvas.draw(frame);
        RgbaImage img = canvas.image(); // rows from the top
        EXPECT_EQ(img.at(640, 360 + 50), (RgbaImage::Pixel{255, 0, 0, 255})) << "frame " << f;
        EXPECT_EQ(img.at(640, 360 - 50), (RgbaImage::Pixel{0, 0, 255, 255})) << "frame " << f;
        EXPECT_EQ(img.at(640 - 60, 360), (RgbaImage::Pixel{0, 0, 0, 255})) << "frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, CanvasTest,
                         ::testing::Values(CanvasPath::Direct, CanvasPath::SoftCopies,
                                           CanvasPath::Accelerated),
                         [](const ::testing::TestParamInfo<CanvasPath>& p) {
                             switch (p.param) {
                             case CanvasPath::Direct:
                                 return "Direct";
                             case CanvasPath::SoftCopies:
                                 return "SoftCopies";
                             case CanvasPath::Accelerated:
                                 return "Accelerated";
                             }
                             return "Unknown";
                         });

} // namespace
} // namespace eng::sdl
