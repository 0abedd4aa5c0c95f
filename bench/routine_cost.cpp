// Cost of resuming a routine, and of loading a 300-object scene file; counts heap
// allocations per frame in the steady state of running routines.
#include <benchmark/benchmark.h>

#include <string>

#include "eng/backend/backends.h"
#include "eng/core/log.h"
#include "eng/core/type_registry.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_loader.h"

#include "alloc_counter.h"

namespace {
class Spinner : public eng::Component {
    ENG_COMPONENT(Spinner)
  public:
    long n = 0;
    // Each resume does one increment and suspends again, so the time measured is nearly all
    // scheduling.
    eng::Routine EveryFrame() {
        for (;;) {
            ++n;
            co_await eng::nextFrame();
        }
    }
};
ENG_REGISTER(Spinner) {
    t.routine("EveryFrame", &Spinner::EveryFrame);
}

void RoutineResume(benchmark::State& state) {
    eng::log::setStderrLevel(eng::LogType::Error);
    eng::Engine engine(eng::makeNullBackend());
    const int count = 200;
    for (int i = 0; i < count; ++i)
        eng::createObject("s").add<Spinner>().startRoutine("EveryFrame");
    // Whole frames run first so that allocations made while the routines start up are not counted
    // below.
    for (int i = 0; i < 10; ++i)
        engine.frame();
    std::size_t allocsBefore = bench::g_allocations;
    long frames = 0;
    for (auto _ : state) {
        // Calls the scheduler directly instead of engine.frame(), which keeps the rest of the
        // frame out of the timing. The last argument starts at 1000 and grows by one a call, so it
        // never repeats.
        engine.routines().run(eng::RoutineScheduler::Phase::Update, 0, 0, 1000 + frames++);
    }
    // An item is one resume: 1000 iterations report 200,000 items. The allocation counter below is
    // per pass over all 200 routines, not per resume.
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::g_allocations - allocsBefore) / static_cast<double>(frames);
}
BENCHMARK(RoutineResume);

// Builds the scene as JSON text. The opening piece leaves the objects array open after the camera,
// so each further object can begin with a comma, and the final "]}" closes the array and the
// scene. With n = 0 the text is still valid and holds just the camera; n = 300 gives 301 objects.
std::string sceneText(int n) {
    std::string s =
        R"({"name":"Big","objects":[{"name":"Main Camera","tag":"MainCamera","pos":[0,0,-10],"components":[{"type":"Camera"}]})";
    for (int i = 0; i < n; ++i) {
        s +=
            R"(,{"name":"o)" + std::to_string(i) +
            R"(","pos":[1,2,0],"scale":[1,1],"components":[)"
            R"({"type":"SpriteRenderer","sprite":"common/coin","sortingOrder":3},)"
            R"({"type":"BoxCollider2D","size":[0.5,0.5],"isTrigger":true},)"
            R"({"type":"TapButton","targetObject":"Main Camera","ActionUp":"Go","itemNumber":1}]})";
    }
    return s + "]}";
}

void LoadScene300(benchmark::State& state) {
    eng::log::setStderrLevel(eng::LogType::Error);
    eng::Engine engine(eng::makeNullBackend());
    // Made once outside the timed loop, so string building is not part of the result.
    std::string text = sceneText(300);
    for (auto _ : state) {
        // The callback has no object to give and throws whenever it is called, so the generated
        // text must not depend on it.
        auto scene =
            eng::buildSceneFromJson(text, "bench.json", [](const std::string&) -> eng::Object& {
                throw eng::SceneLoadError("none");
            });
        // Activation takes the scene over by move, so every iteration has to build a new one.
        engine.scenes().activate(std::move(scene));
    }
    state.SetLabel("one 300-object scene file, parsed, built and activated");
}
BENCHMARK(LoadScene300)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
