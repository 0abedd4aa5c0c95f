// The window's frame loop (the browser's form is browser/run_loop.cpp).
#include "eng/core/run_loop.h"

#include "eng/core/platform.h"
#include "eng/core/runtime.h"

namespace eng {

void Runtime::run() {
    Platform& clock = platform();
    double last = clock.seconds();
    while (!quit_) {
        double now = clock.seconds();
        frame(static_cast<float>(now - last));
        last = now;
    }
}

void runToEnd(std::unique_ptr<Runtime> engine) {
    engine->run();
}

int runTurns(std::function<bool()> turn, std::function<int()> finish) {
    while (turn()) {
    }
    return finish();
}

} // namespace eng
