// Mean cost of one headless frame of a stress scene: 500 objects, 200 running routines,
// 300 running tweens, 200 colliders and 20 pointer events per second.
#include <chrono>
#include <cstdio>

#include "eng/backend/backends.h"
#include "eng/core/camera.h"
#include "eng/core/colliders.h"
#include "eng/core/log.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/type_registry.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"
#include "engine/core/routine_scheduler.h"

namespace {
class Ticker : public eng::Component {
    ENG_COMPONENT(Ticker)
  public:
    int ticks = 0;
    eng::Routine Loop() {
        // The counter goes up before each wait, so the first wait is 0.06 s and the delay then
        // cycles between 0.05 and 0.11 s instead of resuming on a fixed beat. The loop has no
        // exit, which keeps the routine count constant during the run.
        for (;;) {
            ++ticks;
            co_await eng::wait(0.05f + (ticks % 7) * 0.01f);
        }
    }
    // Shares the counter with Loop, so a press also changes the length of the routine's next wait.
    void onPointerDown() override { ++ticks; }
};
ENG_REGISTER(Ticker) {
    t.routine("Loop", &Ticker::Loop);
}
} // namespace

int main() {
    eng::log::setStderrLevel(eng::LogType::Error);
    eng::Engine engine(eng::makeNullBackend());
    eng::Object& cam = eng::createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.add<eng::Camera>();
    for (int i = 0; i < 500; ++i) {
        eng::Object& o = eng::createObject("obj" + std::to_string(i));
        const int column = i % 25, row = i / 25; // a grid, 25 to a row
        float x = static_cast<float>(column) * 0.5f - 6, y = static_cast<float>(row) * 0.35f - 3.5f;
        o.setLocalPosition({x, y, 0});
        o.add<eng::SpriteRenderer>().sprite = "common/coin";
        auto& t = o.add<Ticker>();
        // The loads overlap by index: objects 0 to 199 carry a routine, a tween and a collider,
        // 200 to 299 only a tween, and 300 to 499 just a sprite and an idle Ticker.
        if (i < 200) t.startRoutine("Loop");
        if (i < 300)
            engine.tweens().moveTo(o, eng::TweenArgs::to({x + 1, y + 0.5f, 0})
                                          .withTime(2)
                                          .withEase("easeInOutSine")
                                          .withLoop(eng::LoopType::pingPong));
        if (i < 200) {
            auto& c = o.add<eng::BoxCollider2D>();
            // Smaller than the grid spacing of 0.5 by 0.35, so neighbouring boxes start apart.
            // Even indices make 100 of the 200 triggers.
            c.size = {0.4f, 0.3f};
            c.isTrigger = i % 2 == 0;
        }
    }
    // The warm-up frames run before the clock starts, so first-use costs stay out of the mean.
    const int warm = 120, frames = 1800;
    for (int i = 0; i < warm; ++i)
        engine.frame();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        // 20 pointer events a second: a tap every 3 frames alternating down/up.
        if (i % 3 == 0) {
            // The steps 37 and 53 scatter the taps over x 100 to 1179 and y 80 to 639. A release
            // lands away from its press: i = 0 presses at (100, 80), i = 3 releases at (211, 239).
            eng::Vec2 p{static_cast<float>(100 + (i * 37) % 1080),
                        static_cast<float>(80 + (i * 53) % 560)};
            engine.inject({(i / 3) % 2 ? eng::InputEvent::Type::PointerUp
                                       : eng::InputEvent::Type::PointerDown,
                           p});
        }
        engine.frame();
    }
    // Wall time over the whole loop, injection included, divided by the frame count.
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
        frames;
    // The 500 and 200 are literals that must be changed along with the setup loop; the other two
    // counts are read from the engine after the run.
    std::printf("objects 500, routines %zu, tweens %zu, colliders 200\n", engine.routines().count(),
                engine.tweens().count());
    std::printf("mean frame cost: %.4f ms\n", ms);
    // A 60 Hz frame lasts 16.67 ms, so a mean of 0.5 ms prints as 3.00 %.
    std::printf("frame share: %.2f %%\n", ms / (1000.0 / 60.0) * 100.0);
    return 0;
}
