// The browser's frame loop. A page must hand control back to the browser after every frame, so
// the browser calls each frame (at the display's pace) and run() never comes back: emscripten
// unwinds the caller's stack with a JavaScript exception, which runs the callers' destructors
// (C++ exceptions are wasm exceptions). So runToEnd gives the engine up to the page first.
//
// A hidden page is an app in the background: time stops and sound pauses until it shows again,
// and the frame after that does not count the time away.
#include <emscripten.h>
#include <emscripten/html5.h>

#include "eng/core/log.h"
#include "eng/core/platform.h"
#include "eng/core/run_loop.h"
#include "eng/core/runtime.h"
#include "eng/core/scene.h"

namespace eng {

namespace {
struct Loop {
    Runtime* runtime = nullptr;
    double last = 0;
    bool hidden = false;
    bool soundWasPaused = false;
};
Loop loop;

void frameCallback(void*) {
    Runtime& rt = *loop.runtime;
    if (rt.quitRequested()) {
        emscripten_cancel_main_loop();
        return;
    }
    const double now = platform().seconds();
    const double away = now - loop.last;
    loop.last = now;
    // A hidden page runs no frame: time and sound stand still (the browser may call on).
    if (loop.hidden) return;
    rt.frame(static_cast<float>(away));
    // For the page and its load figures: when the first frame was drawn, and each scene first
    // shown (page time, ms).
    const Scene* scene = rt.scenes().activeScene();
    const int index = scene ? scene->buildIndex : -1;
    // clang-format off
    EM_ASM({
        if (!Module.lvFirstFrame) Module.lvFirstFrame = performance.now();
        Module.lvSceneShown = Module.lvSceneShown || {};
        if ($0 >= 0 && !($0 in Module.lvSceneShown)) Module.lvSceneShown[$0] = performance.now();
    }, index);
    // clang-format on
}

void setHidden(bool hidden) {
    if (hidden == loop.hidden || !loop.runtime) return;
    loop.hidden = hidden;
    Runtime& rt = *loop.runtime;
    if (hidden) {
        loop.soundWasPaused = rt.audioPaused();
        rt.setAudioPaused(true);
        log::info("SCENE: the page is hidden: time and sound paused");
    } else {
        rt.setAudioPaused(loop.soundWasPaused);
        loop.last = platform().seconds();
        log::info("SCENE: the page shows again: playing on");
    }
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    setHidden(e->hidden != 0);
    return EM_FALSE;
}
} // namespace

void Runtime::run() {
    loop.runtime = this;
    loop.last = platform().seconds();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_set_main_loop_arg(frameCallback, nullptr, 0, EM_TRUE);
}

void runToEnd(std::unique_ptr<Runtime> engine) {
    engine.release()->run(); // lives as long as the page
}

namespace {
struct Turns {
    std::function<bool()> turn;
    std::function<int()> finish;
    bool fast = false;
};

void turnCallback(void* arg) {
    auto* t = static_cast<Turns*>(arg);
    if (!t->fast) {
        // Not paced to the display: the next turn comes as soon as the browser has done what
        // waits (a fetch's answer, a timer), as a desktop run goes as fast as it can.
        t->fast = true;
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    }
    if (t->turn()) return;
    emscripten_cancel_main_loop();
    // The exit code reaches the page as a finished main's would, whatever keeps the page alive.
    emscripten_force_exit(t->finish());
}
} // namespace

int runTurns(std::function<bool()> turn, std::function<int()> finish) {
    auto* t = new Turns{std::move(turn), std::move(finish)}; // lives until the program ends
    emscripten_set_main_loop_arg(turnCallback, t, 0, EM_TRUE);
    return 1; // not reached: the call above hands the page to the browser
}

} // namespace eng

// For the page's tests: the game time, which stands still while the page is hidden.
extern "C" EMSCRIPTEN_KEEPALIVE double lv_game_time() {
    eng::Runtime* rt = eng::Runtime::tryCurrent();
    return rt ? rt->time().time : -1;
}
