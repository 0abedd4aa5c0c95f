/*
 * Drives whole backends through their public interface and checks what comes out. The drawing
 * tests build a RenderList, hand it to present or capturePng, and read pixels back from the PNG or
 * the window's surface, or count logged errors. The windowed test takes its expected pixels from
 * renderToImage, so the window and the offscreen path have to agree. The asset root and SDL hints
 * are process-wide: they are set before the backend is made and put back afterwards. A log
 * recorder likewise has to exist before the work whose messages it counts.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstring>

#include "eng/backend/backends.h"
#include "engine/backend/sdl/gallery.h"
#include "engine/backend/sdl/offscreen_canvas.h"
#include "engine/backend/sdl/test_support.h"

namespace eng {
namespace {

TEST(SdlBackend, HeadlessCapturesTheFrameAtDesignSize) {
    auto backend = makeSdlBackend({.headless = true});
    EXPECT_TRUE(backend->headless());
    std::vector<InputEvent> events;
    backend->pollInput(events);
    EXPECT_TRUE(events.empty());
    backend->present(galleryFrame(0)); // kept, not drawn

    auto path = std::filesystem::temp_directory_path() / "lv-capture-test.png";
    RenderList frame;
    frame.clear = {1, 0, 0, 1};
    // The message after << is evaluated only when the check fails, so error() is not read on a
    // successful result.
    auto saved = backend->capturePng(frame, path.string());
    ASSERT_TRUE(saved) << saved.error().message;
    SDL_Surface* png = IMG_Load(path.string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 720);
    Uint8 r, g, b;
    SDL_LockSurface(png);
    // The loaded PNG may have 3 or 4 bytes per pixel. Copying just that many into a zeroed value
    // avoids a misaligned read and leaves no stray byte for SDL_GetRGB to decode.
    Uint32 px = 0;
    std::memcpy(&px,
                static_cast<Uint8*>(png->pixels) + static_cast<std::ptrdiff_t>(360) * png->pitch +
                    static_cast<std::ptrdiff_t>(640) * png->format->BytesPerPixel,
                png->format->BytesPerPixel);
    SDL_GetRGB(px, png->format, &r, &g, &b);
    SDL_UnlockSurface(png);
    SDL_FreeSurface(png);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    std::filesystem::remove(path);

    // The failure comes back as a value whose message names the path, so a caller can report which
    // file could not be written.
    auto refused = backend->capturePng(frame, "/nonexistent-dir/x.png");
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().message.find("/nonexistent-dir/x.png"), std::string::npos)
        << refused.error().message;
}

TEST(SdlBackend, HeadlessAudioIsSilentAndKeepsTime) {
    testing::TempAssetRoot root;
    root.write("Sound/click1.wav", testing::silentWav(800, 8000)); // 0.1 s
    auto backend = makeSdlBackend({.headless = true});
    AudioDevice& audio = backend->audio();
    VoiceId v = audio.play(audio.load("Sound/click1"), 1, false);
    EXPECT_TRUE(audio.isPlaying(v));
    // 800 samples at 8000 Hz last 0.1 s, so 0.2 s on the device's clock is past the end. No real
    // time has to pass.
    audio.advance(0.2f);
    EXPECT_FALSE(audio.isPlaying(v));
}

TEST(SdlBackend, GalleryDrawsWithoutErrors) {
    // Restored at the end. The checks in between are EXPECTs, which do not return early, so a
    // failed one still reaches the restore.
    std::string previous = assetRoot();
    setAssetRoot(LV_ASSET_DIR);
    testing::LogRecorder logs;
    RenderList frame = galleryFrame(1.5f);
    // Makes sure the frame has masks, so that the capture covers masked drawing too.
    EXPECT_FALSE(frame.masks.empty());
    auto backend = makeSdlBackend({.headless = true});
    auto path = std::filesystem::temp_directory_path() / "lv-gallery-test.png";
    auto saved = backend->capturePng(frame, path.string());
    EXPECT_TRUE(saved) << saved.error().message;
    std::filesystem::remove(path);
    setAssetRoot(previous);
    EXPECT_EQ(logs.errors(), 0) << (logs.entries.empty() ? "" : logs.entries[0].message);
}

// SDL's dummy video driver: windows with a pixel buffer and no GPU, like a display without one.
struct DummyDisplay {
    // Construct this before the backend, which picks its drivers while starting up. Declared first
    // in a scope, it is destroyed last, so the hints are reset after the backend has gone.
    DummyDisplay() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    ~DummyDisplay() {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
};

// SDL2 offers no list of windows, only lookup by id, and 0 is not a valid id. This returns the
// live window with the lowest id below 64, or null, so the answer is clear only while a single
// window is open.
SDL_Window* onlyWindow() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

TEST(SdlBackend, AWindowWithoutGpuShowsWhatACaptureShows) {
    struct Case {
        RendererChoice choice;
        int warnings; // asking for the GPU where there is none is worth a warning
    };
    for (Case c : {Case{RendererChoice::Auto, 1}, Case{RendererChoice::Gpu, 1},
                   Case{RendererChoice::Software, 0}}) {
        DummyDisplay display;
        testing::LogRecorder logs;
        auto backend = makeSdlBackend({.renderer = c.choice, .width = 320, .height = 180});
        ASSERT_FALSE(backend->headless());
        EXPECT_EQ(logs.count("drawing in software"), 1);
        EXPECT_EQ(logs.count("no GPU renderer"), c.warnings);
        EXPECT_EQ(backend->screen().width, 320);

        RenderList frame;
        frame.clear = {0, 0, 1, 1};
        DrawItem bar;
        bar.kind = DrawItem::Kind::Rect;
        // In 1280×720 design units the bar spans x 0..640 at full height. At 320×180 that is a
        // quarter of the size: columns 0..159 red, the rest blue from the clear colour.
        bar.center = {320, 360};
        bar.size = {640, 720};
        bar.color = {1, 0, 0, 1};
        frame.items.push_back(bar);
        backend->present(frame);

        SDL_Window* window = onlyWindow();
        ASSERT_NE(window, nullptr);
        // The surface belongs to the window: it must not be freed, and it is read while the
        // backend still exists.
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        ASSERT_NE(shown, nullptr);
        sdl::RgbaImage expected = sdl::renderToImage(frame, 320, 180);
        // Has to hold before the loop, which uses the window's x to index the expected image.
        ASSERT_EQ(shown->w, expected.width);
        int differing = 0;
        for (int y = 0; y < shown->h; ++y)
            for (int x = 0; x < shown->w; ++x) {
                Uint32 px = 0;
                std::memcpy(&px,
                            static_cast<Uint8*>(shown->pixels) +
                                static_cast<std::ptrdiff_t>(y) * shown->pitch +
                                static_cast<std::ptrdiff_t>(x) * shown->format->BytesPerPixel,
                            shown->format->BytesPerPixel);
                Uint8 r, g, b;
                SDL_GetRGB(px, shown->format, &r, &g, &b);
                sdl::RgbaImage::Pixel want = expected.at(x, y);
                // || yields 0 or 1, so a pixel counts once however many channels differ. One total
                // gives one failure message instead of up to 57600.
                differing += r != want.r || g != want.g || b != want.b;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(logs.errors(), 0);
    }
}

TEST(NullBackend, DrawsNothingAndRefusesCaptures) {
    auto backend = makeNullBackend();
    EXPECT_TRUE(backend->headless());
    auto refused = backend->capturePng(RenderList{}, "/tmp/never.png");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "no renderer");
    EXPECT_EQ(backend->audio().load("Sound/definitely-missing"), -1);
}

} // namespace
} // namespace eng
