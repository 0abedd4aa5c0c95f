// Frame cost of the ironing scene in software with a cloth half ironed: the real scene file,
// a few hundred iron stamps (sprite masks) on the cloth and one more stamp every frame, as while
// the iron moves, so the mask coverage changes in every frame drawn. Prints the drawing share of
// a 60 Hz frame and, beside it, the game's own frame step. Usage: ironing_cost [frames]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "eng/backend/backends.h"
#include "eng/core/assets.h"
#include "eng/core/log.h"
#include "eng/core/particle_system.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"
#include "eng/services/settings_store.h"
#include "engine/backend/sdl/offscreen_canvas.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kStartStamps = 300;

double cpuMs(std::clock_t a, std::clock_t b) {
    return 1000.0 * double(b - a) / CLOCKS_PER_SEC;
}

// The iron's path over the cloth: back and forth in rows over its left half, as a child irons.
eng::Vec3 strokeAt(int k, eng::Vec3 centre) {
    const float rowStep = 0.22f, width = 1.0f;
    int perRow = 36;
    int row = (k / perRow) % 8;
    float u = float(k % perRow) / float(perRow - 1);
    if (row % 2) u = 1 - u;
    return {centre.x - 0.95f + u * width, centre.y + 0.75f - float(row) * rowStep, 0};
}

} // namespace

int main(int argc, char** argv) {
#ifdef LV_ASSET_DIR
    eng::setAssetRoot(LV_ASSET_DIR);
#endif
    eng::log::setStderrLevel(eng::LogType::Error);
    int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 240;
    eng::Engine engine(eng::makeNullBackend());
    engine.settings().open(":memory:"); // the coin bar reads the stored total; nothing is kept
    engine.scenes().loadBuildList();
    engine.scenes().loadSceneNow(5);
    for (int i = 0; i < 90; ++i)
        engine.frame();

    // The first cloth on the board, wet, with the smooth look shown only inside the stamps.
    eng::Object& cloth = eng::find("white_shirt");
    eng::Object& board = eng::find("Clothes");
    cloth.setPosition(board.position());
    cloth.child(0).get<eng::SpriteRenderer>().color = {1, 1, 1, 0.99f};
    cloth.get<eng::SpriteRenderer>().maskInteraction = eng::MaskInteraction::VisibleInsideMask;
    eng::Object& iron = eng::find("Iron");
    for (int i = 1; i <= 2; ++i)
        iron.child(i).get<eng::ParticleSystem>().play();
    eng::Object& stampTemplate = eng::find("press").child(1);
    eng::Object& masks = eng::find("Masks");
    int stamps = 0;
    auto stamp = [&] {
        eng::Vec3 p = strokeAt(stamps++, board.position());
        eng::Object& s = eng::instantiate(stampTemplate, p, &masks);
        s.setActive(true);
        iron.setPosition({p.x, p.y + 0.45f, 0});
    };
    for (int i = 0; i < kStartStamps; ++i)
        stamp();
    engine.frame();

    eng::sdl::OffscreenCanvas canvas(1280, 720);
    if (!canvas.ok()) {
        std::fprintf(stderr, "ironing_cost: %s\n", canvas.error().c_str());
        return 1;
    }
    int errors = 0;
    int listener = eng::log::addListener([&](const eng::LogEntry& e) {
        if (e.type == eng::LogType::Error) ++errors;
    });
    for (int i = 0; i < 5; ++i)
        canvas.draw(engine.buildFrame());
    eng::log::removeListener(listener);
    if (errors > 0) {
        std::fprintf(stderr, "ironing_cost: %d asset errors (asset root '%s')\n", errors,
                     eng::assetRoot().c_str());
        return 1;
    }

    std::vector<double> draw;
    double step = 0, wall = 0;
    size_t masksDrawn = 0;
    for (int i = 0; i < frames; ++i) {
        stamp();
        std::clock_t s0 = std::clock();
        engine.frame();
        std::clock_t s1 = std::clock();
        eng::RenderList f = engine.buildFrame();
        masksDrawn = f.masks.size();
        auto w0 = std::chrono::steady_clock::now();
        std::clock_t d0 = std::clock();
        canvas.draw(f);
        std::clock_t d1 = std::clock();
        wall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0)
                    .count();
        step += cpuMs(s0, s1);
        draw.push_back(cpuMs(d0, d1));
    }
    double mean = 0;
    for (double v : draw)
        mean += v;
    mean /= double(draw.size());
    step /= double(frames);
    wall /= double(frames);
    std::sort(draw.begin(), draw.end());
    double p95 = draw[std::min(draw.size() - 1, draw.size() * 95 / 100)];
#ifdef NDEBUG
    const char* build = "optimised build";
#else
    const char* build = "unoptimised build: numbers run high, measure a Release build";
#endif
    std::printf("frames: %d at 1280x720, ironing scene, %d to %zu stamps (one more each frame), "
                "%s\n",
                frames, kStartStamps, masksDrawn, build);
    std::printf("game frame step: %.3f ms of processor time\n", step);
    std::printf("mean draw cost: %.3f ms of processor time (median %.3f ms, p95 %.3f ms); "
                "wall time %.3f ms\n",
                mean, draw[draw.size() / 2], p95, wall);
    std::printf("frame share: %.1f %%\n", mean / kFrameMs * 100.0);
    return 0;
}
