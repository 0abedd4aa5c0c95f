// Cost of one frame of trigger bookkeeping: 200 colliders, 20 of them moving each frame.
// Also counts heap allocations per frame, which must stay at zero once the world has settled.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/physics/collision_world.h"

namespace {

std::atomic<long> gAllocations{0};

} // namespace

// Kept out of line: inlined, GCC would match the malloc and free up across new and delete and
// report a mismatch.
[[gnu::noinline]] void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Paired with the replacement new so sanitizer builds see matching calls.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace eng;
using namespace eng::physics;

constexpr int kColliders = 200;

/// A board of the game's mix: mostly 3D boxes turned about z, some spheres, 2D boxes and
/// concave polygons; every fourth one a trigger.
std::vector<Collider> makeScene(std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(0, 30), angle(0, 360), size(0.3f, 1.2f);
    std::vector<Collider> out;
    for (int i = 0; i < kColliders; ++i) {
        Collider c;
        c.id = ColliderId(i + 1);
        c.isTrigger = i % 4 == 0;
        float x = pos(rng), y = pos(rng);
        switch (i % 10) {
        case 0:
            c.shape = Sphere{{x, y, 0}, size(rng)};
            break;
        case 1: {
            float h = size(rng), a = angle(rng) * kPi / 180, co = std::cos(a) * h,
                  si = std::sin(a) * h;
            c.shape = Box2D{{Vec2{x - co + si, y - si - co}, Vec2{x + co + si, y + si - co},
                             Vec2{x + co - si, y + si + co}, Vec2{x - co - si, y - si + co}}};
            break;
        }
        case 2:
            c.shape = Polygon2D{{{x, y},
                                 {x + 1.5f, y},
                                 {x + 1.5f, y + 1.5f},
                                 {x + 1, y + 1.5f},
                                 {x + 1, y + 0.5f},
                                 {x + 0.5f, y + 0.5f},
                                 {x + 0.5f, y + 1.5f},
                                 {x, y + 1.5f}}};
            break;
        default:
            c.shape = Box3D{
                {x, y, 0}, {size(rng), size(rng), 0.5f}, Quat::axisAngle({0, 0, 1}, angle(rng))};
        }
        out.push_back(std::move(c));
    }
    return out;
}

void shift(Collider& c, Vec2 d) {
    std::visit(
        [&](auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, Box3D> || std::is_same_v<T, Sphere>)
                s.centre += Vec3{d.x, d.y, 0};
            else if constexpr (std::is_same_v<T, Box2D>)
                for (Vec2& v : s.corners)
                    v = v + d;
            else
                for (Vec2& v : s.points)
                    v = v + d;
        },
        c.shape);
}

void BM_Step(benchmark::State& state) {
    const int moving = int(state.range(0));
    std::mt19937 rng(7);
    std::vector<Collider> scene = makeScene(rng);
    CollisionWorld world;
    world.update(scene);
    std::vector<ContactBegin> began;
    long contacts = 0, frame = 0;

    // Each mover walks a circle, so contacts keep beginning and ending as in play.
    auto frameStep = [&] {
        float a = float(frame++) * 0.05f;
        for (int i = 0; i < moving; ++i) {
            // Spread over the board and over every shape type (the type cycles every 10).
            int stride = kColliders / moving;
            Collider& c = scene[size_t(i) * size_t(stride) + size_t(i % stride)];
            shift(c, Vec2{std::cos(a + i), std::sin(a + i)} * 0.1f);
            world.set(c);
        }
        world.step(began);
        contacts += long(began.size());
    };
    for (int i = 0; i < 200; ++i)
        frameStep(); // settle buffers and tree

    long allocationsBefore = gAllocations.load();
    for (auto _ : state) {
        frameStep();
        benchmark::DoNotOptimize(began.data());
    }
    long allocations = gAllocations.load() - allocationsBefore;
    state.SetItemsProcessed(state.iterations() * moving);
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
    state.counters["begins/frame"] = double(contacts) / double(frame);
}
BENCHMARK(BM_Step)->Arg(20)->Arg(0)->Arg(200);

void BM_PointHits(benchmark::State& state) {
    std::mt19937 rng(7);
    CollisionWorld world;
    world.update(makeScene(rng));
    std::uniform_real_distribution<float> pos(0, 30);
    for (auto _ : state)
        benchmark::DoNotOptimize(world.pointHits({pos(rng), pos(rng)}));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointHits);

void BM_CameraRay(benchmark::State& state) {
    std::mt19937 rng(7);
    CollisionWorld world;
    world.update(makeScene(rng));
    std::uniform_real_distribution<float> pos(0, 30);
    for (auto _ : state)
        benchmark::DoNotOptimize(world.raycast({pos(rng), pos(rng), -10}, {0, 0, 1}, 100));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CameraRay);

} // namespace

BENCHMARK_MAIN();
