// The SDL2 backend: a resizable, high-DPI window with an accelerated renderer when there is a
// display, otherwise (or when asked) an offscreen software surface that only draws on capture.
#include <SDL.h>

#include <cmath>
#include <optional>

#include "platform/backend.h"
#include "platform/log.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/input_mapper.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/offscreen_canvas.h"

namespace eng {

namespace {

constexpr float kFallbackDpi = 96;

// window_ doubles as the mode flag: once construction is done, renderer_ and canvas_ exist while
// it is set, and the backend is headless while it is null. openWindow keeps this rule by
// destroying the window again when no renderer can be made. Captures go through a canvas of their
// own in both modes, apart from the one that draws the window.
class SdlBackend final : public Backend {
  public:
    explicit SdlBackend(const BackendOptions& o) : options_(o) {
        if (!o.headless) openWindow();
        // Needs openWindow to have run: without a window, whether by request or by failure, sound
        // is silent as well.
        audio_ = window_ ? sdl::makeMixerAudio() : makeSilentAudio();
    }

    // Textures belong to the renderer and the renderer to the window, so they go in that order,
    // before video shuts down. Left to the members' own destructors, canvas_ would free its
    // textures after the renderer was gone.
    ~SdlBackend() override {
        audio_.reset();
        capture_.reset();
        canvas_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void pollInput(std::vector<InputEvent>& out) override {
        if (!window_) return;
        sdl::OutputGeometry g = geometry();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // The toggle is handled here and not passed on. Ignoring key repeat keeps a held F11
            // from flipping the mode back and forth.
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                setFullscreen(!fullscreen_);
                continue;
            }
            if (e.type == SDL_RENDER_DEVICE_RESET) {
                // The device lost every texture (Android does this when the app is paused);
                // a fresh canvas rebuilds them on demand.
                canvas_.reset();
                canvas_.emplace(renderer_);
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
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (w <= 0 || h <= 0) return; // minimised
        canvas_->draw(frame, w, h);
        SDL_RenderPresent(renderer_);
    }

    bool capturePng(const RenderList& frame, const std::string& path, std::string& error) override {
        int w = static_cast<int>(std::lround(frame.designSize.x));
        int h = static_cast<int>(std::lround(frame.designSize.y));
        // The capture has one pixel per design unit, whatever the window's size. Its canvas is
        // made on first use and kept until a frame with another design size arrives.
        if (!capture_ || capture_->width() != w || capture_->height() != h)
            capture_ = std::make_unique<sdl::OffscreenCanvas>(w, h);
        if (!capture_->ok()) {
            error = capture_->error();
            return false;
        }
        capture_->draw(frame);
        return capture_->savePng(path, error);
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
        SDL_GetRendererOutputSize(renderer_, &s.width, &s.height);
        float ddpi = 0;
        int display = SDL_GetWindowDisplayIndex(window_);
        // A negative display index, a failed query and a zero reading all lead to the fallback, so
        // the reported value is positive.
        s.dpi = display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0
                    ? ddpi
                    : kFallbackDpi;
        return s;
    }

    void setNeverSleep(bool never) override {
        // The screen saver belongs to the video subsystem, so this tests videoReady_ rather than
        // window_.
        if (!videoReady_) return;
        if (never)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }

    void setFullscreen(bool on) override {
        if (!window_) return;
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            log::warning(std::string("RENDER: cannot switch fullscreen: ") + SDL_GetError());
            return;
        }
        // Updated only on success, so the next F11 toggles from the mode the window is really in.
        fullscreen_ = on;
    }

  private:
    void openWindow() {
        // Both hints come before what reads them: DPI awareness when video starts, scale quality
        // when a texture is created.
        SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log::info(std::string("RENDER: no display, drawing offscreen (") + SDL_GetError() +
                      ")");
            return;
        }
        videoReady_ = true;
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
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, rflags);
        // Software rendering is the second choice, and it is requested without vsync.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            log::error(std::string("RENDER: cannot create a renderer, drawing offscreen (") +
                       SDL_GetError() + ")");
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            return;
        }
        SDL_SetWindowMinimumSize(window_, 320, 180);
        canvas_.emplace(renderer_);
    }

    // Relates window points, in which SDL reports the mouse, to output pixels: 2560 pixels across
    // a 1280-point window give 2 pixels per point. The caller must have checked window_, as
    // canvas_ is dereferenced here. A zero window size leaves the ratio at its initial value
    // instead of dividing by zero.
    sdl::OutputGeometry geometry() const {
        sdl::OutputGeometry g;
        int pw = 0, ph = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
        SDL_GetWindowSize(window_, &ww, &wh);
        g.outputSize = {float(pw), float(ph)};
        if (ww > 0 && wh > 0) g.pixelsPerPoint = {float(pw) / ww, float(ph) / wh};
        // Input arrives between frames; the letterbox follows the output's current shape.
        g.box = sdl::fitLetterbox(float(pw), float(ph), canvas_->letterbox().design);
        return g;
    }

    BackendOptions options_;
    bool videoReady_ = false;
    bool fullscreen_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::optional<sdl::Canvas> canvas_;
    std::unique_ptr<sdl::OffscreenCanvas> capture_;
    std::unique_ptr<AudioDevice> audio_;
    sdl::InputMapper mapper_;
};

} // namespace

// Still returns a backend when no window can be opened; the caller learns of that through
// headless().
std::unique_ptr<Backend> makeSdlBackend(const BackendOptions& options) {
    return std::make_unique<SdlBackend>(options);
}

} // namespace eng
