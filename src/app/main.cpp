// Lathervale: command line, configuration and backend choice.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Boot.h"
#include "driver/Driver.h"
#include "platform/log.h"
#include "platform/sdl/gallery_app.h"

namespace {
void usage() {
    std::puts("usage: lathervale [--headless] [--fullscreen] [--seed N] [--data-dir DIR] [--config FILE]\n"
              "                  [--script FILE] [--dump INDEX] [--gallery [--screenshot FILE]]");
}
} // namespace

int main(int argc, char** argv) {
    BootOptions opts;
    std::string script, screenshot;
    int dump = -1;
    bool gallery = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs %s\n", a.c_str(), what);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--headless") opts.headless = true;
        else if (a == "--fullscreen") opts.fullscreen = true;
        else if (a == "--seed") opts.seed = std::strtoull(value("a number").c_str(), nullptr, 10);
        else if (a == "--data-dir") opts.dataDir = value("a folder");
        else if (a == "--config") opts.configFile = value("a file");
        else if (a == "--script") script = value("a file");
        else if (a == "--dump") dump = std::atoi(value("a scene index").c_str());
        else if (a == "--gallery") gallery = true;
        else if (a == "--screenshot") screenshot = value("a file");
        else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            usage();
            return 2;
        }
    }
    if (gallery) return eng::runGallery(opts.headless, screenshot);
    if (!script.empty()) return RunScript(script, opts);
    if (dump >= 0) return DumpScene(dump, opts);
    try {
        auto engine = BootEngine(opts);
        StartAtScene(*engine, 0);
        engine->run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lathervale: %s\n", e.what());
        return 1;
    }
    return 0;
}
