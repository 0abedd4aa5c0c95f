// Lathervale: command line, configuration and backend choice.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <getopt.h>

#include "core/Boot.h"
#include "core/ParentChoices.h"
#include "driver/Demo.h"
#include "driver/Driver.h"
#include "eng/backend/gallery_app.h"
#include "eng/core/assets.h"
#include "eng/core/frame_stats.h"
#include "eng/core/log.h"
#include "eng/core/run_loop.h"

namespace {
#ifndef LV_VERSION
// Used when the build sets no version. A replacement must be a string literal too, because
// --version joins it to the program name at compile time.
#define LV_VERSION "unknown"
#endif

// One row of the option table: what getopt_long takes and what --help says of it.
struct OptionRow {
    // Written without dashes: getopt_long wants it bare, and usage() puts them in front.
    const char* name;
    int hasArg;      ///< no_argument or required_argument
    int id;          ///< getopt_long's return value
    const char* arg; ///< the value's name in the help, or nullptr
    const char* help;
    bool developer; ///< shown by --help-all only
};

enum OptionId {
    // Starts far above the character codes, so that no id can be mistaken for the 'h' of the short
    // option or the '?' that getopt_long returns on an error.
    kFullscreen = 1000,
    kLang,
    kDataDir,
    kDemo,
    kShots,
    kVerbose,
    kVersion,
    kHelp,
    kHelpAll,
    kHeadless,
    kRenderer,
    kSeed,
    kConfig,
    kProfile,
    kSystemSettings,
    kUserSettings,
    kAssets,
    kScript,
    kDump,
    kGallery,
    kScreenshot,
    kFrameStats,
    kExpand,
};

// The parser and the help are both built from this table, and rows appear in the help in this
// order within their group. A new option needs an id, a row here and a case in main(); without the
// case it would end in the default branch and quit with 2 without a message.
constexpr OptionRow kOptions[] = {
    {"fullscreen", no_argument, kFullscreen, nullptr, "start in fullscreen (F11 toggles it)",
     false},
    {"lang", required_argument, kLang, "CODE",
     "the game's language for this run: en, de, fr, es, pt_BR, ar, hi, zh_CN", false},
    {"data-dir", required_argument, kDataDir, "DIR",
     "settings, caches and the log (default: the per-user one)", false},
    {"demo", no_argument, kDemo, nullptr, "the game plays its whole chain by itself", false},
    {"shots", required_argument, kShots, "DIR", "with --demo: where its screenshots go", false},
    {"verbose", no_argument, kVerbose, nullptr,
     "print every log line on the terminal, not only warnings", false},
    {"version", no_argument, kVersion, nullptr, "print the version and quit", false},
    {"help", no_argument, kHelp, nullptr, "print the player's options and quit", false},
    {"help-all", no_argument, kHelpAll, nullptr, "print every option, the developer's too", false},
    {"headless", no_argument, kHeadless, nullptr, "run without a window (scripts, dumps, the demo)",
     true},
    {"renderer", required_argument, kRenderer, "auto|gpu|software",
     "how the window is drawn (default: render.renderer)", true},
    {"seed", required_argument, kSeed, "N", "seed of the game's random source", true},
    {"config", required_argument, kConfig, "FILE", "overlay FILE on the default configuration",
     true},
    {"profile", required_argument, kProfile, "NAME",
     "family (a player's game, the window's and the demo's) or default (scripts)", true},
    {"system-settings", required_argument, kSystemSettings, "FILE",
     "read FILE as the system's settings file (default: /etc/lathervale/settings.json)", true},
    {"user-settings", required_argument, kUserSettings, "FILE",
     "read FILE as the player's settings file", true},
    {"assets", required_argument, kAssets, "DIR", "read the game's assets from DIR", true},
    {"script", required_argument, kScript, "FILE",
     "play an automation script and check it (exit 0, 1 or 2)", true},
    {"expand", no_argument, kExpand, nullptr,
     "with --script: print the commands it runs, includes and for blocks written out, and run "
     "none",
     true},
    {"dump", required_argument, kDump, "INDEX", "print scene INDEX's objects as JSON", true},
    {"gallery", no_argument, kGallery, nullptr, "show the renderer's gallery", true},
    {"screenshot", required_argument, kScreenshot, "FILE",
     "with --gallery: save it as PNG and quit", true},
    {"frame-stats", no_argument, kFrameStats, nullptr,
     "print the window's frame timings when the game ends", true},
};

void usage(bool all) {
    std::puts("usage: lathervale [OPTION]...\n"
              "Plays the laundry game in a window; the options below change how and what it "
              "runs.\n");
    // Goes through the table twice, the player's rows first, so a developer row may stand anywhere
    // in it. Without `all` the loop ends before the second pass.
    for (bool developer : {false, true}) {
        if (developer && !all) break;
        if (developer) std::puts("\nFor developers and testers:");
        for (const OptionRow& o : kOptions) {
            if (o.developer != developer) continue;
            // Gives "-h, --help" for the one option with a short form and, for example, "--lang
            // CODE" for one that takes a value.
            std::string left = std::string(o.id == kHelp ? "-h, --" : "--") + o.name;
            if (o.arg) left += std::string(" ") + o.arg;
            std::printf("  %-30s%s\n", left.c_str(), o.help);
        }
    }
    if (!all) std::puts("\n--help-all also lists the options for developers and testers.");
}

// A whole number of at least 0 and at most `max`, or exit 2 naming the option.
uint64_t wholeNumber(const std::string& option, const std::string& v, uint64_t max) {
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    uint64_t n = std::strtoull(v.c_str(), &end, 10);
    // Each test catches what strtoull lets through: empty text would read as 0, "12x" stops at the
    // x with 12, "-1" wraps round to a huge value, and a number too large comes back as the
    // maximum with ERANGE.
    if (v.empty() || *end || v[0] == '-' || errno == ERANGE || n > max) {
        std::fprintf(stderr, "%s needs a whole number, got '%s'\n", option.c_str(), v.c_str());
        std::exit(2);
    }
    return n;
}
// What the window showed, for the window benchmark.
void printFrameStats() {
    const eng::FrameStats& f = eng::frameStats();
    // With no frame shown the records below hold no measurements, so nothing else is printed.
    if (f.shown == 0) {
        std::printf("frames shown: 0 (no window)\n");
        return;
    }
    // Ends the line that its caller has begun with a label. Times are stored in seconds: 0.05 and
    // 0.02 in a scene named X print as "50 ms, 20 ms processor (X):", followed by the time of each
    // recorded step.
    auto gap = [](const eng::FrameGap& g) {
        std::printf("%.0f ms, %.0f ms processor (%s):", g.seconds * 1000, g.cpuSeconds * 1000,
                    g.scene.c_str());
        for (auto [step, took] : g.steps)
            std::printf(" %s %.0f ms", step, took * 1000);
        std::printf("\n");
    };
    std::printf("first frame shown: %.0f ms after the process started\n", f.firstShown * 1000);
    std::printf("  first: ");
    gap(f.first);
    // The casts make the counters match %llu whatever their own integer type is.
    std::printf("longest frame: %.1f ms (frame %llu of %llu shown; %llu over 50 ms)\n",
                f.longest.seconds * 1000, static_cast<unsigned long long>(f.longest.frame),
                static_cast<unsigned long long>(f.shown),
                static_cast<unsigned long long>(f.over50ms));
    std::printf("  longest: ");
    gap(f.longest);
    std::printf("most processor time: %.1f ms (frame %llu)\n", f.busiest.cpuSeconds * 1000,
                static_cast<unsigned long long>(f.busiest.frame));
    std::printf("  busiest: ");
    gap(f.busiest);
    std::printf("frames over 33 ms of processor time: %llu\n",
                static_cast<unsigned long long>(f.overBudgetCpu));
    for (const auto& busy : f.busy) {
        std::printf("  frame %llu: ", static_cast<unsigned long long>(busy.frame));
        gap(busy);
    }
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

// Gathers the options, fills in the defaults that depend on the mode, then runs one mode: gallery,
// demo, script, dump or the game, in that order of precedence. Bad usage returns 2, and a missing
// asset folder or a game that fails returns 1. Most options are only noted in the loop, but help,
// version and errors act at once: "--help --lang xx" prints the help and returns 0, while "--lang
// xx --help" returns 2.
int main(int argc, char** argv) {
    BootOptions opts;
    std::string script, screenshot;
    int dump = -1;
    bool gallery = false, demo = false, frameStats = false, verbose = false, expand = false;
    driver::DemoOptions demoOptions;
    std::string profile;
    bool profileGiven = false, systemGiven = false, userGiven = false;
    std::vector<option> longOptions;
    // The null flag pointer makes getopt_long return the row's id instead of storing it somewhere.
    for (const OptionRow& o : kOptions)
        longOptions.push_back({o.name, o.hasArg, nullptr, o.id});
    // getopt_long finds the end of the array by this all-zero entry.
    longOptions.push_back({nullptr, 0, nullptr, 0});
    opterr = 1; // getopt_long says what was wrong in one line
    for (;;) {
        const int id = getopt_long(argc, argv, "h", longOptions.data(), nullptr);
        if (id == -1) break;
        // optarg is null for an option without a value, and a std::string must not be built from a
        // null pointer.
        const std::string v = optarg ? optarg : "";
        switch (id) {
        case kHeadless:
            opts.headless = true;
            break;
        case kFullscreen:
            opts.fullscreen = true;
            break;
        case kLang:
            // Empty text is refused here whatever isLanguageCode() says of it, so `--lang ""` is
            // an error and not a way to ask for the default.
            if (!parents::isLanguageCode(v) || v.empty()) {
                std::fprintf(stderr,
                             "lathervale: --lang takes en, de, fr, es, pt_BR, ar, hi or zh_CN, "
                             "not '%s'\n",
                             v.c_str());
                return 2;
            }
            opts.lang = v;
            break;
        case kRenderer:
            opts.renderer = v;
            break;
        case kSeed:
            opts.seed = wholeNumber("--seed", v, UINT64_MAX);
            break;
        case kDataDir:
            opts.dataDir = v;
            break;
        case kConfig:
            opts.configFile = v;
            break;
        case kProfile:
            if (v != "family" && v != "default") {
                std::fprintf(stderr, "lathervale: --profile takes family or default, not '%s'\n",
                             v.c_str());
                return 2;
            }
            // The default profile is spelled as an empty string in the boot options. Empty
            // therefore cannot also mean "not given", which is why profileGiven exists.
            profile = v == "default" ? "" : v;
            profileGiven = true;
            break;
        case kSystemSettings:
            opts.systemSettings = v;
            systemGiven = true;
            break;
        case kUserSettings:
            opts.userSettings = v;
            userGiven = true;
            break;
        case kAssets:
            opts.assetDir = v;
            break;
        case kScript:
            script = v;
            break;
        case kExpand:
            expand = true;
            break;
        case kDump:
            // The limit keeps the value within an int, and a valid index is never negative, so -1
            // is free to mean that no dump was asked for.
            dump = int(wholeNumber("--dump", v, 100000));
            break;
        case kGallery:
            gallery = true;
            break;
        case kFrameStats:
            frameStats = true;
            break;
        case kDemo:
            demo = true;
            break;
        case kShots:
            demoOptions.shotsDir = v;
            break;
        case kScreenshot:
            screenshot = v;
            break;
        case kVerbose:
            verbose = true;
            break;
        case kVersion:
            std::puts("lathervale " LV_VERSION);
            return 0;
        case 'h':
        case kHelp:
            usage(false);
            return 0;
        case kHelpAll:
            usage(true);
            return 0;
        default: // getopt_long has said what it was
            return 2;
        }
    }
    // getopt_long has stopped at optind; whatever is left there is not an option, and the program
    // takes no plain arguments.
    if (optind < argc) {
        std::fprintf(stderr, "lathervale: unexpected argument '%s' (--help lists the options)\n",
                     argv[optind]);
        return 2;
    }
    // A player's game (the window, the installed game, the demo) is the family edition and
    // reads the school's and the player's settings files; scripts and dumps keep the plain
    // defaults and read only the files they name, so they repeat on any machine.
    const bool forPlayer = script.empty() && dump < 0;
    // An explicit --profile wins in any mode. A bare start gives "family", --script alone gives
    // the empty default, and --script with "--profile family" gives "family" again.
    opts.profile = profileGiven ? profile : (forPlayer ? "family" : "");
    // The flags are tested and not the paths, so a path given as empty text stays empty and is not
    // replaced by the usual one.
    if (forPlayer && !systemGiven) opts.systemSettings = parents::systemSettingsPath();
    if (forPlayer && !userGiven) opts.userSettings = parents::userSettingsPath();
    // The run's log file keeps every line; the terminal only what needs the player's eye
    // (log.verbose in the configuration turns it up too, once it is read).
    eng::log::setStderrLevel(verbose ? eng::LogType::Log : eng::LogType::Warning);
    // --assets skips the search. Otherwise the result is only tested here, not stored in opts, so
    // that a missing folder ends the run with one clear line before a mode starts.
    if (opts.assetDir.empty()) {
        if (auto found = eng::findAssetRoot(); !found) {
            std::fprintf(stderr, "lathervale: %s\n", found.error().message.c_str());
            return 1;
        }
    }
    if (gallery) {
        // The gallery does not receive the boot options, so a folder given with --assets has to be
        // set here.
        if (!opts.assetDir.empty()) eng::setAssetRoot(opts.assetDir);
        return eng::runGallery(opts.headless, screenshot);
    }
    int code = 0;
    if (demo) {
        code = driver::runDemo(opts, demoOptions, std::cout);
    } else if (!script.empty()) {
        // Only this branch reads --expand, so without --script it changes nothing.
        code = expand ? ListScript(script) : RunScript(script, opts);
    } else if (dump >= 0) {
        // Returns directly, past the frame report at the end, so --frame-stats cannot add its text
        // to the JSON.
        return DumpScene(dump, opts);
    } else {
        // A standard exception from booting, from opening scene 0 or from the run itself becomes
        // one line on stderr and exit code 1; uncaught, it would terminate the process.
        try {
            auto engine = BootEngine(opts);
            StartAtScene(*engine, 0);
            // Ownership of the engine moves into the loop, so `engine` must not be used after this
            // call.
            eng::runToEnd(std::move(engine));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "lathervale: %s\n", e.what());
            code = 1;
        }
    }
    // Reached after a demo, a script or a game, also when it failed; the report leaves the exit
    // code as it is.
    if (frameStats) printFrameStats();
    return code;
}
