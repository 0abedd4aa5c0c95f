#include "scenes/loading/SplashScr.h"

#include "core/SceneIndex.h"
#include "eng/core/guard.h"
#include "eng/core/run_state.h"
#include "eng/core/ui_image.h"
#include "eng/core/world.h"

int SplashScr::SceneNo = SceneIndex::Start;

namespace {
constexpr float kStep = 0.005f;
// 200 float steps of 0.005 fall a hair short of 1; without this the bar would need a 201st.
constexpr float kFullEnough = 1.0f - 1e-4f;
} // namespace

void SplashScr::start() {
    fg = true;
    // The bar runs for 200 frames: time for a window to prepare the next scene's sprites.
    eng::prefetchScene(SceneNo);
}

void SplashScr::update() {
    if (!fg) return;
    // A failing step leaves the bar running: it is tried again next frame.
    eng::guardQuiet(
        [&] {
            auto& image = bar->get<eng::UIImage>();
            if (image.fill() < 1) {
                float next = image.fill() + kStep;
                image.setFill(next >= kFullEnough ? 1.0f : next);
            } else {
                fg = false;
                eng::loadScene(SceneNo);
            }
        },
        [&] { return describe() + " update"; });
}

ENG_REGISTER(SplashScr) {
    t.field("bar", &SplashScr::bar).staticField("SceneNo", &SplashScr::SceneNo);
    eng::addRunReset([] { SplashScr::SceneNo = SceneIndex::Start; });
}
