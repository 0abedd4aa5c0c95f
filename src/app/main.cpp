// Lathervale: command line, configuration and backend choice.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <utility>

#include "core/Boot.h"
#include "driver/Demo.h"
#include "driver/Driver.h"
#include "platform/assets.h"
#include "platform/frame_stats.h"
#include "platform/gallery_app.h"
#include "platform/log.h"
#include "platform/run_loop.h"

namespace {
#ifndef LV_VERSION
#define LV_VERSION "unknown"
#endif

void usage() {
    std::puts(
        "usage: lathervale [OPTION]...\n"
        "Plays the laundry game in a window; the options below change how and what it runs.\n"
        "\n"
        "  --fullscreen                  start in fullscreen (F11 toggles it)\n"
        "  --renderer auto|gpu|software  how the window is drawn (default: render.renderer)\n"
        "  --headless                    run without a window (scripts, dumps, the demo)\n"
        "  --seed N                      seed of the game's random source\n"
        "  --data-dir DIR                settings, caches and the log (default: the per-user one)\n"
        "  --config FILE                 overlay FILE on the default configuration\n"
        "  --assets DIR                  read the game's assets from DIR\n"
        "  --script FILE                 play an automation script and check it (exit 0, 1 or 2)\n"
        "  --dump INDEX                  print scene INDEX's objects as JSON\n"
        "  --gallery                     show the renderer's gallery\n"
        "  --screenshot FILE             with --gallery: save it as PNG and quit\n"
        "  --demo                        the game plays its whole chain by itself\n"
        "  --shots DIR                   with --demo: where its screenshots go\n"
        "  --frame-stats                 print the window's frame timings when the game ends\n"
        "  --verbose                     print every log line on the terminal, not only warnings\n"
        "  --version                     print the version and quit\n"
        "  -h, --help                    print this help and quit");
}

// A whole number of at least 0 and at most `max`, or exit 2 naming the option.
uint64_t wholeNumber(const std::string& option, const std::string& v, uint64_t max) {
    char* end = nullptr;
    errno = 0;
    uint64_t n = std::strtoull(v.c_str(), &end, 10);
    if (v.empty() || *end || v[0] == '-' || errno == ERANGE || n > max) {
        std::fprintf(stderr, "%s needs a whole number, got '%s'\n", option.c_str(), v.c_str());
        std::exit(2);
    }
    return n;
}
// What the window showed, for the window benchmark.
void printFrameStats() {
    const eng::FrameStats& f = eng::frameStats();
    if (f.shown == 0) {
        std::printf("frames shown: 0 (no window)\n");
        return;
    }
    auto gap = [](const eng::FrameGap& g) {
        std::printf("%.0f ms (%s):", g.seconds * 1000, g.scene.c_str());
        for (auto [step, took] : g.steps)
            std::printf(" %s %.0f ms", step, took * 1000);
        std::printf("\n");
    };
    std::printf("first frame shown: %.0f ms after the process started\n", f.firstShown * 1000);
    std::printf("  first: ");
    gap(f.first);
    std::printf("longest frame: %.1f ms (frame %llu of %llu shown; %llu over 50 ms)\n",
                f.longest.seconds * 1000, static_cast<unsigned long long>(f.longest.frame),
                static_cast<unsigned long long>(f.shown),
                static_cast<unsigned long long>(f.over50ms));
    std::printf("  longest: ");
    gap(f.longest);
    if (!f.slow.empty()) {
        std::printf("frames over 50 ms:\n");
        for (const auto& slow : f.slow) {
            std::printf("  frame %llu: ", static_cast<unsigned long long>(slow.frame));
            gap(slow);
        }
    }
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv) {
    BootOptions opts;
    std::string script, screenshot;
    int dump = -1;
    bool gallery = false, demo = false, frameStats = false, verbose = false;
    driver::DemoOptions demoOptions;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs %s\n", a.c_str(), what);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--headless")
            opts.headless = true;
        else if (a == "--fullscreen")
            opts.fullscreen = true;
        else if (a == "--renderer")
            opts.renderer = value("auto, gpu or software");
        else if (a == "--seed")
            opts.seed = wholeNumber(a, value("a number"), UINT64_MAX);
        else if (a == "--data-dir")
            opts.dataDir = value("a folder");
        else if (a == "--config")
            opts.configFile = value("a file");
        else if (a == "--assets")
            opts.assetDir = value("a folder");
        else if (a == "--script")
            script = value("a file");
        else if (a == "--dump")
            dump = int(wholeNumber(a, value("a scene index"), 100000));
        else if (a == "--gallery")
            gallery = true;
        else if (a == "--frame-stats")
            frameStats = true;
        else if (a == "--demo")
            demo = true;
        else if (a == "--shots")
            demoOptions.shotsDir = value("a folder");
        else if (a == "--screenshot")
            screenshot = value("a file");
        else if (a == "--verbose")
            verbose = true;
        else if (a == "--version") {
            std::puts("lathervale " LV_VERSION);
            return 0;
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            usage();
            return 2;
        }
    }
    // The run's log file keeps every line; the terminal only what needs the player's eye
    // (log.verbose in the configuration turns it up too, once it is read).
    eng::log::setStderrLevel(verbose ? eng::LogType::Log : eng::LogType::Warning);
    if (opts.assetDir.empty()) {
        std::string err;
        if (!eng::findAssetRoot(err)) {
            std::fprintf(stderr, "lathervale: %s\n", err.c_str());
            return 1;
        }
    }
    if (gallery) {
        if (!opts.assetDir.empty()) eng::setAssetRoot(opts.assetDir);
        return eng::runGallery(opts.headless, screenshot);
    }
    int code = 0;
    if (demo) {
        code = driver::runDemo(opts, demoOptions, std::cout);
    } else if (!script.empty()) {
        code = RunScript(script, opts);
    } else if (dump >= 0) {
        return DumpScene(dump, opts);
    } else {
        try {
            auto engine = BootEngine(opts);
            StartAtScene(*engine, 0);
            eng::runToEnd(std::move(engine));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "lathervale: %s\n", e.what());
            code = 1;
        }
    }
    if (frameStats) printFrameStats();
    return code;
}
