#pragma once
// The two backends the backend layer makes: SDL's window (or offscreen surface), and the null
// backend for unit tests.
#include <memory>
#include <string>

#include "eng/core/backend.h"

namespace eng {

/// What draws a window's frames.
enum class RendererChoice {
    Auto,     ///< the GPU where the display has one, else the engine's own software drawing
    Gpu,      ///< SDL's accelerated renderer (falls back to software drawing if it cannot start)
    Software, ///< the engine's own drawing into the window's pixels, paced to the display
};

/// "auto", "gpu" or "software"; false for anything else.
bool parseRendererChoice(const std::string& text, RendererChoice& out);

struct BackendOptions {
    bool headless = false;
    bool fullscreen = false;
    bool vsync = true;
    RendererChoice renderer = RendererChoice::Auto;
    int width = 1280, height = 720;
    std::string title = "Lathervale";
};

/// The SDL2 backend: a window, or an offscreen surface when headless or without a display.
std::unique_ptr<Backend> makeSdlBackend(const BackendOptions& options);
/// A backend without SDL video or audio: no frames drawn, silent audio. For unit tests.
std::unique_ptr<Backend> makeNullBackend();

} // namespace eng
