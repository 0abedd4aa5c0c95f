// The SDL2 backend: a resizable, high-DPI window drawn by SDL's accelerated renderer when the
// display has a GPU, or by the engine's own software drawing into the window's pixels when it
// has none; without a display (or when asked) an offscreen surface that only draws on capture.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include <algorithm>

#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

#include "eng/backend/backends.h"
#include "eng/core/frame_stats.h"
#include "eng/core/log.h"
#include "engine/backend/sdl/canvas.h"
#include "engine/backend/sdl/edition.h"
#include "engine/backend/sdl/frame_pacer.h"
#include "engine/backend/sdl/gpu_probe.h"
#include "engine/backend/sdl/input_mapper.h"
#include "engine/backend/sdl/log_route.h"
#include "engine/backend/sdl/mixer_audio.h"
#include "engine/backend/sdl/offscreen_canvas.h"

namespace eng {

namespace {

constexpr float kFallbackDpi = 96;
// About 130 ms: long enough to skip the sizes a zoom or a growing pop-up only passes through.
constexpr int kSettleFrames = 8;

double secondsNow() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

class SdlBackend final : public Backend {
  public:
    explicit SdlBackend(const BackendOptions& o) : options_(o) {
        if (!o.headless) openWindow();
        audio_ = window_ ? sdl::makeMixerAudio() : makeSilentAudio();
        noteFrameStep("audio start");
    }

    ~SdlBackend() override {
        audio_.reset();
        capture_.reset();
        canvas_.reset();
        soft_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void pollInput(std::vector<InputEvent>& out) override {
        if (!window_) return;
        sdl::OutputGeometry g = geometry();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                if (!fullscreenLocked_) setFullscreen(!fullscreen_);
                continue;
            }
            if (e.type == SDL_RENDER_DEVICE_RESET && renderer_) {
                // The device lost every texture (Android does this when the app is paused);
                // a fresh canvas rebuilds them on demand.
                makeCanvas();
                continue;
            }
            mapper_.translate(e, g, out);
        }
    }

    void present(const RenderList& frame) override {
        // Offscreen frames are only drawn when captured; drawing them unseen would waste the
        // frame budget of headless runs.
        if (!window_) return;
        int w = 0, h = 0;
        outputSize(w, h);
        if (w <= 0 || h <= 0) return; // minimised
        if (renderer_) {
            canvas_->draw(frame, w, h);
            noteFrameStep("draw");
            SDL_RenderPresent(renderer_);
        } else {
            presentSoftware(frame, w, h);
        }
        noteFrameShown();
    }

    Result<> capturePng(const RenderList& frame, const std::string& path) override {
        int w = static_cast<int>(std::lround(frame.designSize.x));
        int h = static_cast<int>(std::lround(frame.designSize.y));
        if (!window_ && offscreenSized_) w = options_.width, h = options_.height;
        // Its own canvas, never the window's: a capture shows every sprite at its exact size,
        // where a window may show a near size for a few frames.
        if (!capture_ || capture_->width() != w || capture_->height() != h)
            capture_ = std::make_unique<sdl::OffscreenCanvas>(w, h);
        if (!capture_->ok()) return fail(capture_->error());
        capture_->draw(frame);
        std::string error;
        if (!capture_->savePng(path, error)) return fail(error);
        return {};
    }

    Result<> captureShownPng(const RenderList& frame, const std::string& path) override {
        if (!window_) return capturePng(frame, path);
        int w = 0, h = 0;
        outputSize(w, h);
        if (w <= 0 || h <= 0) return fail("the window shows nothing (minimised)");
        if (!renderer_) {
            presentSoftware(frame, w, h);
            noteFrameShown();
            // The window's own pixels, as the frame was copied into them.
            SDL_Surface* shown = SDL_GetWindowSurface(window_);
            if (!shown) return fail(std::string("no window surface: ") + SDL_GetError());
            if (IMG_SavePNG(shown, path.c_str()) != 0)
                return fail("cannot write '" + path + "': " + IMG_GetError());
            return {};
        }
        canvas_->draw(frame, w, h);
        // Read before presenting: what the back buffer holds after a swap is undefined.
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                               shot->pixels, shot->pitch) == 0;
        if (ok && IMG_SavePNG(shot, path.c_str()) != 0) {
            Result<> failed = fail("cannot write '" + path + "': " + IMG_GetError());
            SDL_FreeSurface(shot);
            return failed;
        }
        Result<> shownOut;
        if (!ok) shownOut = fail(std::string("cannot read the window's pixels: ") + SDL_GetError());
        if (shot) SDL_FreeSurface(shot);
        SDL_RenderPresent(renderer_);
        noteFrameShown();
        return shownOut;
    }

    AudioDevice& audio() override { return *audio_; }
    bool headless() const override { return window_ == nullptr; }

    ScreenInfo screen() const override {
        ScreenInfo s;
        if (!window_) {
            s.width = options_.width;
            s.height = options_.height;
            return s;
        }
        outputSize(s.width, s.height);
        s.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        s.renderer = "software";
        SDL_RendererInfo info;
        if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
            s.renderer = info.name;
            s.maxTextureSize = std::min(info.max_texture_width, info.max_texture_height);
        }
        float ddpi = 0;
        int display = SDL_GetWindowDisplayIndex(window_);
        s.dpi = display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0
                    ? ddpi
                    : kFallbackDpi;
        return s;
    }

    void setNeverSleep(bool never) override {
        if (!videoReady_) return;
        if (never)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }

    void prefetchSprites(const std::vector<std::string>& sprites) override {
        if (!window_) return;
        if (canvas_) canvas_->sprites().prefetch(sprites);
        if (soft_) soft_->prefetchSprites(sprites);
    }

    void lockFullscreen() override {
        setFullscreen(true);
        fullscreenLocked_ = true;
    }

    void setFullscreen(bool on) override {
        if (!window_ || (fullscreenLocked_ && !on)) return;
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            log::warning(std::string("RENDER: cannot switch fullscreen: ") + SDL_GetError());
            return;
        }
        fullscreen_ = on;
    }

    void setOffscreenSize(int width, int height) override {
        if (window_ || width <= 0 || height <= 0) return;
        options_.width = width;
        options_.height = height;
        offscreenSized_ = true;
    }

    void resizeWindow(int width, int height) override {
        if (!window_) return;
        if (fullscreenLocked_) return;
        if (fullscreen_) setFullscreen(false);
        SDL_SetWindowSize(window_, width, height);
    }

    void loseDevice() override {
        if (!renderer_) return;
        // Through the event queue, so the handling a real lost device gets is what runs.
        SDL_Event e{};
        e.type = SDL_RENDER_DEVICE_RESET;
        SDL_PushEvent(&e);
    }

  private:
    sdl::LogRoute logRoute_; // first made, last gone: the backend's own lines go through SDL
    void openWindow() {
        SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log::info(std::string("RENDER: no display, drawing offscreen (") + SDL_GetError() +
                      ")");
            return;
        }
        // Without a display SDL falls back to drivers that show nothing; unless one was asked
        // for by name (SDL_VIDEODRIVER, as the window tests do), that is no window at all.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        bool blind =
            driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
        if (blind && !(asked && *asked)) {
            log::info(std::string("RENDER: no display (video driver ") + driver +
                      "), drawing offscreen");
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return;
        }
        videoReady_ = true;
        noteFrameStep("video start");
        // SDL keeps the screen awake by default; the game asks for that explicitly instead.
        SDL_EnableScreenSaver();
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options_.width, options_.height, flags);
        if (!window_) {
            log::info(std::string("RENDER: cannot open a window, drawing offscreen (") +
                      SDL_GetError() + ")");
            return;
        }
        fullscreen_ = options_.fullscreen;
        noteFrameStep("window");
        noteWindowOpened();
        SDL_SetWindowMinimumSize(window_, 320, 180);
        bool gpu = options_.renderer == RendererChoice::Gpu ||
                   (options_.renderer == RendererChoice::Auto && sdl::displayHasGpu(window_));
        if (gpu) {
            Uint32 rflags =
                SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
            renderer_ = SDL_CreateRenderer(window_, -1, rflags);
            if (renderer_) {
                SDL_RendererInfo info;
                if (SDL_GetRendererInfo(renderer_, &info) == 0)
                    log::info(std::string("RENDER: drawing with the GPU (") + info.name + ")");
                makeCanvas();
                return;
            }
            log::warning(std::string("RENDER: no GPU renderer (") + SDL_GetError() +
                         "), drawing in software");
        } else {
            log::info("RENDER: drawing in software (the display has no GPU)");
        }
        // The window's pixels go straight to the display, with no GL in between.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_DisplayMode mode;
        int display = SDL_GetWindowDisplayIndex(window_);
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0)
            pacer_.setRate(mode.refresh_rate);
        // Made now, not at the first frame, so the first scene's sprites can be prefetched.
        int w = 0, h = 0;
        outputSize(w, h);
        if (w > 0 && h > 0) makeSoftCanvas(w, h);
    }

    // A new canvas (a resize, a lost device) starts empty: it is handed the old one's scenes
    // in play, so it keeps them as the old one did.
    void makeSoftCanvas(int w, int h) {
        auto inPlay = soft_ ? soft_->spritesInPlay() : std::vector<std::vector<std::string>>{};
        soft_ = std::make_unique<sdl::OffscreenCanvas>(w, h);
        soft_->setSettleFrames(kSettleFrames);
        soft_->setBackgroundRasters(sdl::kThreadsAvailable);
        for (const auto& list : inPlay)
            soft_->prefetchSprites(list);
    }

    void makeCanvas() {
        auto inPlay =
            canvas_ ? canvas_->sprites().spritesInPlay() : std::vector<std::vector<std::string>>{};
        canvas_.reset();
        canvas_.emplace(renderer_);
        canvas_->sprites().setSettleFrames(kSettleFrames);
        canvas_->sprites().setBackgroundRasters(sdl::kThreadsAvailable);
        for (const auto& list : inPlay)
            canvas_->sprites().prefetch(list);
    }

    void outputSize(int& w, int& h) const {
        if (renderer_)
            SDL_GetRendererOutputSize(renderer_, &w, &h);
        else
            SDL_GetWindowSizeInPixels(window_, &w, &h);
    }

    void presentSoftware(const RenderList& frame, int w, int h) {
        if (!soft_ || soft_->width() != w || soft_->height() != h) makeSoftCanvas(w, h);
        soft_->draw(frame);
        noteFrameStep("draw");
        if (options_.vsync && !sdl::kBrowserPacesFrames) {
            double wait = pacer_.wait(secondsNow());
            if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
        noteFrameStep("pacing");
        std::string error;
        if (!soft_->show(window_, error) && !showFailed_) {
            showFailed_ = true; // once: it would repeat every frame
            log::error("RENDER: cannot show the frame: " + error);
        }
        pacer_.shown(secondsNow());
    }

    sdl::OutputGeometry geometry() const {
        sdl::OutputGeometry g;
        int pw = 0, ph = 0, ww = 0, wh = 0;
        outputSize(pw, ph);
        SDL_GetWindowSize(window_, &ww, &wh);
        g.outputSize = {float(pw), float(ph)};
        if (ww > 0 && wh > 0) g.pixelsPerPoint = {float(pw) / ww, float(ph) / wh};
        // Input arrives between frames; the letterbox follows the output's current shape.
        Vec2 design = canvas_ ? canvas_->letterbox().design
                      : soft_ ? soft_->letterbox().design
                              : Letterbox{}.design;
        g.box = fitLetterbox(float(pw), float(ph), design);
        return g;
    }

    BackendOptions options_;
    bool videoReady_ = false;
    bool fullscreen_ = false;
    bool fullscreenLocked_ = false; ///< kiosk mode
    bool offscreenSized_ = false;   ///< captures use options_' size, not the design frame's
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;           ///< GPU drawing only
    std::optional<sdl::Canvas> canvas_;          ///< draws on renderer_
    std::unique_ptr<sdl::OffscreenCanvas> soft_; ///< software drawing, at the window's size
    sdl::FramePacer pacer_;
    bool showFailed_ = false;
    std::unique_ptr<sdl::OffscreenCanvas> capture_;
    std::unique_ptr<AudioDevice> audio_;
    sdl::InputMapper mapper_;
};

} // namespace

std::unique_ptr<Backend> makeSdlBackend(const BackendOptions& options) {
    return std::make_unique<SdlBackend>(options);
}

} // namespace eng
