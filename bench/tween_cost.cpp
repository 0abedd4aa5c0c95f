// Per-update cost of tweens: one position tween among 300 running, in steady state (cycles
// ending and restarting), with a count of heap allocations made while updating.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "eng/core/random.h"
#include "eng/core/scene.h"
#include "eng/core/tween/tween_engine.h"

#include "alloc_counter.h"

namespace {

// Also the divisor of the per-tween figure: the counter below is given this number, so set-up and
// result stay in step.
constexpr int kTweens = 300;
constexpr float kFrame = 1.0f / 60;

enum class Setup { roots, children, mixed };

// Builds the 300 tweens for one setup, runs them past their start, then times update() alone and
// reports time per tween and allocations per update.
void runTweens(benchmark::State& state, Setup setup) {
    // The fixed seed gives each run the same random sequence, so results can be compared.
    eng::Random rng(1);
    eng::TweenEngine tweens(rng);
    eng::Scene scene;
    eng::Object& parent = scene.adopt(std::make_unique<eng::Object>("Parent"));
    // The parent is moved, turned and scaled, so a child's world and local values differ and
    // converting between them is real work.
    parent.setLocalPosition({3, 1, 0});
    parent.setLocalEuler({0, 0, 30});
    parent.setLocalScale({2, 2, 1});
    for (int i = 0; i < kTweens; ++i) {
        std::string name = "Item";
        name += std::to_string(i);
        eng::Object* o;
        if (setup == Setup::children) {
            o = new eng::Object(name);
            o->setParent(&parent, false);
        } else {
            o = &scene.adopt(std::make_unique<eng::Object>(name));
        }
        // Cycles of different lengths so that some end on most frames.
        auto args = eng::TweenArgs::to({float(i % 7), float(i % 5), 0})
                        .withTime(0.5f + 0.01f * float(i % 50))
                        .withLoop(eng::LoopType::pingPong)
                        .onComplete("NoReceiver");
        // Roots and children run position tweens only, so those two results differ just by the
        // parent.
        if (setup != Setup::mixed) {
            tweens.moveTo(*o, args);
            continue;
        }
        // The mixed setup cycles through four kinds, 300 / 4 = 75 tweens of each.
        switch (i % 4) {
        case 0:
            tweens.moveTo(*o, args);
            break;
        case 1:
            tweens.scaleTo(*o, args);
            break;
        case 2:
            tweens.rotateTo(*o, args.local());
            break;
        case 3:
            tweens.rotateBy(*o, args.withEase("linear"));
            break;
        }
    }
    // 120 frames of 1/60 s make 2 s, while the longest cycle is 0.5 + 0.01 * 49 = 0.99 s, so the
    // slowest tween has also turned round before timing starts.
    for (int i = 0; i < 120; ++i)
        tweens.update(kFrame); // past the first cycle ends

    // Taken after set-up and warm-up, so only allocations made in the timed loop are counted.
    size_t before = bench::g_allocations;
    for (auto _ : state) {
        tweens.update(kFrame);
        benchmark::ClobberMemory();
    }
    size_t allocations = bench::g_allocations - before;
    // The rate multiplies 300 by the iterations and divides by the elapsed time; inverting it
    // gives seconds per tween. An update of 30 microseconds shows as 100 ns.
    state.counters["per_tween"] = benchmark::Counter(
        kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_update"] =
        benchmark::Counter(double(allocations) / double(state.iterations()));
    // A single allocation in the whole run marks it as failed, even when the average per update
    // rounds to nearly nothing.
    if (allocations != 0) state.SkipWithError("tween update allocated on the heap");
}

void BM_MoveTweenOnRoots(benchmark::State& s) {
    runTweens(s, Setup::roots);
}
void BM_MoveTweenUnderParent(benchmark::State& s) {
    runTweens(s, Setup::children);
}
void BM_MixedTweens(benchmark::State& s) {
    runTweens(s, Setup::mixed);
}

BENCHMARK(BM_MoveTweenOnRoots);
BENCHMARK(BM_MoveTweenUnderParent);
BENCHMARK(BM_MixedTweens);

} // namespace

BENCHMARK_MAIN();
