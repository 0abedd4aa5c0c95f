// How the core's costs grow with their count: one line per case, "scaling KIND N SECONDS",
// SECONDS being processor time for N items of work (ironing: one frame drawn over N stamps).
// A cost that stays linear keeps SECONDS / N flat from the smallest N to the largest.
// Usage: scaling [KIND...] [MAX_N | @N]   (every kind when none is named; sizes up to MAX_N,
// or N alone, as for a profiler)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#if __has_include(<tweeny/tweeny.h>)
// Debian's tweeny uses the fixed-width integer types without including their header.
#include <cstdint>
#include <tweeny/tweeny.h>
#define LV_HAVE_TWEENY 1
#endif

#include "engine/backend/sdl/offscreen_canvas.h"
#include "engine/core/routine_scheduler.h"
#include "eng/core/assets.h"
#include "eng/backend/backends.h"
#include "eng/core/colliders.h"
#include "eng/services/engine.h"
#include "eng/core/log.h"
#include "eng/core/physics_system.h"
#include "eng/core/random.h"
#include "eng/core/scene.h"
#include "eng/services/settings_store.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"

namespace {

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
}

void report(const char* kind, long n, double seconds) {
    std::printf("scaling %s %ld %.6f\n", kind, n, seconds);
    std::fflush(stdout);
}

constexpr float kFrame = 1.0f / 60;

/// Repeats `fn` until at least `minSeconds` of processor time went by; seconds per call.
double perCall(const std::function<void()>& fn, double minSeconds = 0.05, int minCalls = 3) {
    int calls = 0;
    double start = cpuSeconds(), now = start;
    while (calls < minCalls || now - start < minSeconds) {
        fn();
        ++calls;
        now = cpuSeconds();
    }
    return (now - start) / calls;
}

// Tweens: n objects, one position tween each, cycles of different lengths so some end on most
// frames (as in tween_cost).
void tweens(long n) {
    eng::Random rng(1);
    eng::TweenEngine engine(rng);
    eng::Scene scene;
    std::vector<eng::Object*> objects;
    objects.reserve(size_t(n));
    for (long i = 0; i < n; ++i)
        objects.push_back(&scene.adopt(std::make_unique<eng::Object>("Item")));
    double t0 = cpuSeconds();
    for (long i = 0; i < n; ++i)
        engine.moveTo(*objects[size_t(i)], eng::TweenArgs::to({float(i % 7), float(i % 5), 0})
                                               .withTime(0.5f + 0.01f * float(i % 50))
                                               .withLoop(eng::LoopType::pingPong));
    report("tween_start", n, cpuSeconds() - t0);
    for (int i = 0; i < 40; ++i)
        engine.update(kFrame);
    report("tween_update", n, perCall([&] { engine.update(kFrame); }));
}

#ifdef LV_HAVE_TWEENY
// The reference: tweeny's three-float tweens, stepped by a 60 Hz frame, looping as ours do.
void tweenyUpdate(long n) {
    using T = tweeny::tween<float, float, float>;
    std::vector<T> list;
    list.reserve(size_t(n));
    for (long i = 0; i < n; ++i)
        list.push_back(tweeny::from(0.f, 0.f, 0.f)
                           .to(float(i % 7), float(i % 5), 0.f)
                           .during(uint16_t(500 + 10 * (i % 50)))
                           .via(tweeny::easing::exponentialOut));
    float sink = 0;
    auto frame = [&] {
        for (T& t : list) {
            if (t.progress() >= 1.0f) t.seek(0.0f);
            auto v = t.step(16);
            sink += v[0];
        }
    };
    for (int i = 0; i < 40; ++i)
        frame();
    report("tweeny_update", n, perCall(frame));
    if (sink == -1) std::printf("%f\n", double(sink));
}
#endif

class Looper : public eng::Component {
    ENG_COMPONENT(Looper)
  public:
    eng::Routine Spin() {
        for (;;)
            co_await eng::nextFrame();
    }
};
ENG_REGISTER(Looper) {
    t.routine("Spin", &Looper::Spin);
}

// Routines: n components, two routines each (one named), then every owner's stopAll.
void routines(long n) {
    eng::Engine engine(eng::makeNullBackend());
    std::vector<Looper*> owners;
    owners.reserve(size_t(n / 2));
    for (long i = 0; i < n / 2; ++i)
        owners.push_back(&eng::createObject("r").add<Looper>());
    double t0 = cpuSeconds();
    for (Looper* l : owners) {
        l->startRoutine(l->Spin());
        l->startRoutine("Spin");
    }
    report("routine_start", n, cpuSeconds() - t0);
    engine.frame();
    t0 = cpuSeconds();
    for (Looper* l : owners)
        l->stopAllRoutines();
    report("routine_stopall", n, cpuSeconds() - t0);
}

// Colliders at constant density (about one per square unit, so neighbours touch), a quarter
// of them triggers, one in ten moving each frame: the physics step of a frame.
void colliders(long n) {
    eng::Engine engine(eng::makeNullBackend());
    float side = std::sqrt(float(n));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(0, side), size(0.3f, 1.2f), unit(0, 1);
    std::vector<eng::Object*> moving;
    for (long i = 0; i < n; ++i) {
        eng::Object& o = eng::createObject("c");
        o.setPosition({pos(rng), pos(rng), 0});
        o.setLocalEuler({0, 0, unit(rng) * 360});
        eng::ColliderBase* c;
        if (i % 3 == 0) {
            auto& b = o.add<eng::BoxCollider>();
            b.size = {size(rng), size(rng), 1};
            c = &b;
        } else {
            auto& b = o.add<eng::BoxCollider2D>();
            b.size = {size(rng), size(rng)};
            c = &b;
        }
        c->isTrigger = i % 4 == 0;
        if (i % 10 == 0) moving.push_back(&o);
    }
    eng::Physics& physics = engine.physics();
    auto scenes = engine.scenes().loadedScenes();
    int frame = 0;
    auto step = [&] {
        ++frame;
        for (size_t i = 0; i < moving.size(); ++i) {
            float a = float(frame) * 0.05f + float(i);
            eng::Vec3 p = moving[i]->position();
            moving[i]->setPosition({p.x + 0.02f * std::cos(a), p.y + 0.02f * std::sin(a), 0});
        }
        physics.sync(scenes);
        physics.deliverContacts();
    };
    for (int i = 0; i < 10; ++i)
        step();
    report("collider_step", n, perCall(step, 0.1));
}

// Live sprites: n sprites, every one pulsing in size and most turning, drawn in software with
// the window's settle frames.
void sprites(long n) {
    eng::sdl::OffscreenCanvas canvas(1280, 720);
    if (!canvas.ok()) {
        std::fprintf(stderr, "scaling: %s\n", canvas.error().c_str());
        return;
    }
    canvas.setSettleFrames(8);
    const char* names[] = {"gallery/shirt", "gallery/sock", "gallery/star", "gallery/bubble"};
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> x(0, 1280), y(0, 720), size(30, 70), unit(0, 1);
    struct Live {
        eng::DrawItem item;
        float base, phase, spin;
    };
    std::vector<Live> live;
    for (long i = 0; i < n; ++i) {
        Live l;
        l.item.sprite = names[i % 4];
        l.item.center = {x(rng), y(rng)};
        l.base = size(rng);
        l.phase = unit(rng) * 6.28f;
        l.spin = i % 3 == 0 ? 0 : 40 + unit(rng) * 80;
        if (i % 5 == 0) l.item.color.a = 0.7f;
        live.push_back(l);
    }
    int frame = 0;
    auto draw = [&] {
        ++frame;
        eng::RenderList f;
        f.items.reserve(live.size());
        float t = float(frame) / 60;
        for (Live& l : live) {
            float s = l.base * (1 + 0.15f * std::sin(4 * t + l.phase));
            l.item.size = {s, s};
            l.item.rotation = l.spin * t;
            f.items.push_back(l.item);
        }
        canvas.draw(f);
    };
    for (int i = 0; i < 20; ++i)
        draw();
    report("sprite_draw", n, perCall(draw, 0.2, 5));
}

// Ironing: the real scene with `stamps` already placed, one more laid each frame as the iron
// moves; the cost of drawing one such frame.
void ironing(const std::vector<long>& counts) {
    eng::Engine engine(eng::makeNullBackend());
    engine.settings().open(":memory:");
    engine.scenes().loadBuildList();
    engine.scenes().loadSceneNow(5);
    for (int i = 0; i < 90; ++i)
        engine.frame();
    eng::Object& cloth = eng::find("white_shirt");
    eng::Object& board = eng::find("Clothes");
    cloth.setPosition(board.position());
    cloth.get<eng::SpriteRenderer>().maskInteraction = eng::MaskInteraction::VisibleInsideMask;
    eng::Object& stampTemplate = eng::find("press").child(1);
    eng::Object& masks = eng::find("Masks");
    eng::sdl::OffscreenCanvas canvas(1280, 720);
    if (!canvas.ok()) return;
    canvas.setSettleFrames(8);
    long placed = 0;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> dx(-1.0f, 1.0f), dy(-0.9f, 0.9f);
    auto stamp = [&] {
        eng::Vec3 c = board.position();
        eng::instantiate(stampTemplate, {c.x + dx(rng), c.y + dy(rng), 0}, &masks).setActive(true);
        ++placed;
    };
    // The stamp's raster and the scene's settled copies are made before any count is measured.
    std::vector<eng::Object*> warm;
    for (int i = 0; i < 40; ++i) {
        eng::Vec3 c = board.position();
        eng::Object& o = eng::instantiate(stampTemplate, {c.x + dx(rng), c.y + dy(rng), 0}, &masks);
        o.setActive(true);
        warm.push_back(&o);
        engine.frame();
        canvas.draw(engine.buildFrame());
    }
    for (eng::Object* o : warm)
        eng::destroy(*o);
    for (long target : counts) {
        while (placed < target)
            stamp();
        engine.frame();
        for (int i = 0; i < 10; ++i)
            canvas.draw(engine.buildFrame());
        double total = 0;
        const int frames = 20;
        for (int i = 0; i < frames; ++i) {
            stamp();
            engine.frame();
            eng::RenderList f = engine.buildFrame();
            double t0 = cpuSeconds();
            canvas.draw(f);
            total += cpuSeconds() - t0;
        }
        report("ironing_draw", target, total / frames);
    }
}

bool isNumber(const char* s) {
    if (*s == '@') ++s;
    return *s && std::string(s).find_first_not_of("0123456789") == std::string::npos;
}

bool wanted(int argc, char** argv, const char* kind) {
    bool named = false;
    for (int i = 1; i < argc; ++i) {
        if (isNumber(argv[i])) continue;
        named = true;
        if (std::string(argv[i]) == kind) return true;
    }
    return !named;
}

long g_most = 1L << 40;
bool g_exact = false;

std::vector<long> upTo(std::initializer_list<long> sizes, long most) {
    std::vector<long> out;
    for (long n : sizes)
        if (g_exact ? n == most : n <= most) out.push_back(n);
    return out;
}

} // namespace

int main(int argc, char** argv) {
#ifdef LV_ASSET_DIR
    eng::setAssetRoot(LV_ASSET_DIR);
#endif
    eng::log::setStderrLevel(eng::LogType::Error);
    for (int i = 1; i < argc; ++i)
        if (isNumber(argv[i])) {
            g_exact = argv[i][0] == '@';
            g_most = std::atol(argv[i] + (g_exact ? 1 : 0));
        }
    const long most = g_most;
    if (wanted(argc, argv, "tween"))
        for (long n : upTo({1000, 10000, 100000, 1000000}, most))
            tweens(n);
#ifdef LV_HAVE_TWEENY
    if (wanted(argc, argv, "tweeny"))
        for (long n : upTo({1000, 10000, 100000, 1000000}, most))
            tweenyUpdate(n);
#endif
    if (wanted(argc, argv, "routine"))
        for (long n : upTo({1000, 10000, 100000}, most))
            routines(n);
    if (wanted(argc, argv, "collider"))
        for (long n : upTo({100, 1000, 5000, 20000}, most))
            colliders(n);
    if (wanted(argc, argv, "sprite"))
        for (long n : upTo({500, 2000, 8000}, most))
            sprites(n);
    if (wanted(argc, argv, "ironing")) ironing(upTo({0, 500, 1000, 2000}, most));
    return 0;
}
