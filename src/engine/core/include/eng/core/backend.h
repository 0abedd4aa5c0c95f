#pragma once
// The window/offscreen backend the engine draws, plays and reads input through.
#include <memory>
#include <string>
#include <vector>

#include "eng/core/audio_device.h"
#include "eng/core/input_event.h"
#include "eng/core/render_list.h"
#include "eng/core/result.h"

namespace eng {

struct ScreenInfo {
    int width = 1280, height = 720; ///< pixels of the window or offscreen surface
    float dpi = 96;
    bool fullscreen = false;
    std::string renderer = "none"; ///< what draws the frames (an SDL renderer's name)
    int maxTextureSize = 0;        ///< the renderer's largest texture side, 0 when unknown
};

class Backend {
  public:
    virtual ~Backend() = default;
    /// Appends the input since the last call.
    virtual void pollInput(std::vector<InputEvent>& out) = 0;
    /// Shows a frame. Offscreen backends may keep it for a later capture instead of drawing.
    virtual void present(const RenderList& frame) = 0;
    /// Draws the frame offscreen and writes it as PNG.
    virtual Result<> capturePng(const RenderList& frame, const std::string& path) = 0;
    /// Shows the frame through the window's own renderer (the GPU, or the software drawing)
    /// and writes what that renderer drew as PNG; without a window the same as capturePng.
    virtual Result<> captureShownPng(const RenderList& frame, const std::string& path) {
        return capturePng(frame, path);
    }
    virtual AudioDevice& audio() = 0;
    virtual bool headless() const = 0;
    virtual ScreenInfo screen() const = 0;
    virtual void setNeverSleep(bool) {}
    /// Frees cached textures and clips that recent frames did not use.
    virtual void releaseUnusedAssets() {}
    /// Sprites a scene about to come will draw: a window prepares them in the background so
    /// the scene's first frame does not wait for them. Headless backends ignore it.
    virtual void prefetchSprites(const std::vector<std::string>&) {}
    virtual void setFullscreen(bool) {}
    /// Kiosk mode: fullscreen now and for good; F11 and setFullscreen(false) no longer leave it.
    virtual void lockFullscreen() {}
    /// Gives an offscreen backend an output of `width`×`height` pixels, as a window of that
    /// shape would have: `screen()` reports it and captures letterbox the frame into it. A
    /// window keeps the size its user gives it.
    virtual void setOffscreenSize(int /*width*/, int /*height*/) {}
    /// Asks for a window of `width`×`height` pixels, as its user would by resizing it
    /// (scripts). Offscreen backends ignore it.
    virtual void resizeWindow(int /*width*/, int /*height*/) {}
    /// Acts as if the window's GPU device were lost (as Android does when pausing the app):
    /// its textures go and the next frames make them again. Tests; nothing without a GPU.
    virtual void loseDevice() {}
};

} // namespace eng
