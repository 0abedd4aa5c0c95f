// Frame cost of the software renderer as a window draws: the gallery plus 500 sprites drawn at
// 1280×720 with the window's settle frames and its background rasters, one in ten spinning and one in ten pulsing as in
// play (so drawn live from their rasters) and the rest moving. Prints it as a share of a 60 Hz
// frame and against copying one 1280×720 frame from memory, measured in the same run.
// Usage: render_cost [frames]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

#include "eng/core/assets.h"
#include "eng/core/log.h"
#include "engine/backend/sdl/edition.h"
#include "engine/backend/sdl/gallery.h"
#include "engine/backend/sdl/offscreen_canvas.h"

namespace {

constexpr int kSprites = 500;
constexpr int kSettleFrames = 8; // the window's (sdl_backend.cpp)
constexpr double kFrameMs = 1000.0 / 60.0;

struct Mover {
    const char* sprite;
    eng::Vec2 base, size;
    eng::Color color;
    float rotation, speed, phase;
    float spin = 0;  ///< degrees a second
    float pulse = 0; ///< share of its size it grows and shrinks by
};

std::vector<Mover> makeMovers() {
    const char* sprites[] = {"gallery/shirt", "gallery/sock", "gallery/star", "gallery/bubble"};
    std::mt19937 rng(1234); // fixed, so every run draws the same frames
    std::uniform_real_distribution<float> x(0, 1280), y(0, 720), size(40, 110), unit(0, 1);
    std::vector<Mover> movers;
    for (int i = 0; i < kSprites; ++i) {
        Mover m;
        m.sprite = sprites[i % 4];
        m.base = {x(rng), y(rng)};
        float s = size(rng);
        m.size = {s, s};
        m.color = i % 3 ? eng::Color{} : eng::Color{unit(rng), unit(rng), unit(rng), 1};
        if (i % 5 == 0) m.color.a = 0.6f;
        m.rotation = i % 10 == 0 ? unit(rng) * 360 : 0; // one in ten turned, as in play
        if (i % 10 == 0) m.spin = 60 + unit(rng) * 120; // and spinning, like a drum or a star
        if (i % 10 == 5) m.pulse = 0.12f;               // one in ten pulsing, like a bubble
        m.speed = 20 + unit(rng) * 40;
        m.phase = unit(rng) * 6.28f;
        movers.push_back(m);
    }
    return movers;
}

eng::RenderList frameAt(float t, const std::vector<Mover>& movers) {
    eng::RenderList f = eng::galleryFrame(t);
    for (const Mover& m : movers) {
        eng::DrawItem d;
        d.sprite = m.sprite;
        d.center =
            m.base + eng::Vec2{std::sin(t + m.phase) * m.speed, std::cos(t + m.phase) * m.speed};
        d.size = m.size * (1 + m.pulse * std::sin(5 * t + m.phase));
        d.color = m.color;
        d.rotation = m.rotation + m.spin * t;
        f.items.push_back(d);
    }
    return f;
}

/// Processor time of copying one 1280×720 frame of 32-bit pixels from memory: the frames
/// copied from rotate through more than any cache holds.
double frameCopyMs() {
    constexpr std::size_t kFrameBytes = std::size_t{1280} * 720 * 4;
    constexpr int kSources = 24; // 88 MB
    std::vector<std::vector<unsigned char>> sources(kSources,
                                                    std::vector<unsigned char>(kFrameBytes, 1));
    std::vector<unsigned char> dst(kFrameBytes);
    for (int i = 0; i < kSources; ++i)
        std::memcpy(dst.data(), sources[std::size_t(i)].data(), kFrameBytes);
    const int copies = 4 * kSources;
    std::clock_t start = std::clock();
    for (int i = 0; i < copies; ++i)
        std::memcpy(dst.data(), sources[std::size_t(i % kSources)].data(), kFrameBytes);
    std::clock_t end = std::clock();
    volatile unsigned char sink = dst[kFrameBytes / 2];
    (void)sink;
    return 1000.0 * double(end - start) / CLOCKS_PER_SEC / copies;
}

} // namespace

int main(int argc, char** argv) {
#ifdef LV_ASSET_DIR
    eng::setAssetRoot(LV_ASSET_DIR);
#endif
    int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    eng::sdl::OffscreenCanvas canvas(1280, 720);
    if (!canvas.ok()) {
        std::fprintf(stderr, "render_cost: %s\n", canvas.error().c_str());
        return 1;
    }
    canvas.setSettleFrames(kSettleFrames);
    canvas.setBackgroundRasters(eng::sdl::kThreadsAvailable); // as the window's (sdl_backend.cpp)
    std::vector<Mover> movers = makeMovers();
    // Warm-up: SVG rasterisation and text happen once, not per frame. Placeholders for missing
    // sprites would measure the wrong thing, so any load error ends the run.
    int errors = 0;
    int listener = eng::log::addListener([&](const eng::LogEntry& e) {
        if (e.type == eng::LogType::Error) ++errors;
    });
    // Long enough for the sprites that hold still to settle and get their copies.
    for (int i = 0; i < 4 * kSettleFrames; ++i)
        canvas.draw(frameAt(i / 60.0f, movers));
    eng::log::removeListener(listener);
    if (errors > 0) {
        std::fprintf(stderr, "render_cost: %d asset errors (asset root '%s')\n", errors,
                     eng::assetRoot().c_str());
        return 1;
    }

    // The cost is the processor time a frame takes (the background rasters' thread included). Wall time is shown beside it but not used
    // for the share: on a shared machine it also counts the time other processes ran.
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(frames));
    double wall = 0;
    for (int i = 0; i < frames; ++i) {
        eng::RenderList f = frameAt(1.0f + i / 60.0f, movers);
        auto start = std::chrono::steady_clock::now();
        std::clock_t cpuStart = std::clock();
        canvas.draw(f);
        std::clock_t cpuEnd = std::clock();
        auto end = std::chrono::steady_clock::now();
        ms.push_back(1000.0 * double(cpuEnd - cpuStart) / CLOCKS_PER_SEC);
        wall += std::chrono::duration<double, std::milli>(end - start).count();
    }
    double mean = 0;
    for (double v : ms)
        mean += v;
    mean /= double(ms.size());
    wall /= double(ms.size());
    std::sort(ms.begin(), ms.end());
    double p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
#ifdef NDEBUG
    const char* build = "optimised build";
#else
    const char* build = "unoptimised build: numbers run high, measure a Release build";
#endif
    std::printf("frames: %d at 1280x720, %zu items each (gallery + %d sprites), %s\n", frames,
                frameAt(0, movers).items.size(), kSprites, build);
    std::printf("mean frame cost: %.3f ms of processor time (median %.3f ms, p95 %.3f ms); "
                "wall time %.3f ms\n",
                mean, ms[ms.size() / 2], p95, wall);
    double copyMs = frameCopyMs();
    std::printf("one 1280x720 frame copied from memory: %.3f ms; frame cost: %.2f x that\n", copyMs,
                mean / copyMs);
    std::printf("frame share: %.1f %%\n", mean / kFrameMs * 100.0);
    return 0;
}
