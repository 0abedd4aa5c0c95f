#include "eng/core/frame_stats.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__linux__)
#include <time.h>
#include <unistd.h>
#endif

namespace eng {

namespace {

using Clock = std::chrono::steady_clock;

// How long the process had run when this file's statics were set up: the kernel's start time
// where /proc tells it (ticks since boot), else nothing, so the clock starts here.
double ageAtStaticInit() {
#if defined(__linux__)
    std::ifstream stat("/proc/self/stat"), up("/proc/uptime");
    std::string line;
    double uptime = 0;
    if (std::getline(stat, line) && (up >> uptime)) {
        // Field 22 (starttime), counted after the command name's closing parenthesis.
        auto close = line.rfind(')');
        if (close != std::string::npos) {
            std::istringstream rest(line.substr(close + 2));
            std::string field;
            for (int i = 3; i <= 22 && (rest >> field); ++i)
                if (i == 22) {
                    double started = std::stod(field) / double(sysconf(_SC_CLK_TCK));
                    double age = uptime - started;
                    if (age >= 0 && age < 60) return age;
                }
        }
    }
#endif
    return 0;
}

// The calling thread's processor time (0 where the system cannot say).
double threadCpuSeconds() {
#if defined(__linux__)
    timespec ts{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) == 0)
        return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
#endif
    return 0;
}

const Clock::time_point kInit = Clock::now();
const double kAgeAtInit = ageAtStaticInit();

constexpr uint64_t kSlowKept = 12;
FrameStats stats;
Clock::time_point lastShown;
double lastShownCpu = 0;
Clock::time_point lastStep = kInit;
bool gapOpen = false; // a frame was shown since the current window opened
// Time per step since the last shown frame; a frame has about ten steps.
std::vector<std::pair<const char*, double>> steps{{"process start", kAgeAtInit}};
constexpr size_t kStepsKept = 3;
std::string scene;
bool recording = true;

std::vector<std::pair<const char*, double>> longestSteps(size_t kept = kStepsKept) {
    auto out = steps;
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.second > b.second; });
    if (out.size() > kept) out.resize(kept);
    return out;
}

} // namespace

double secondsSinceProcessStart() {
    return kAgeAtInit + std::chrono::duration<double>(Clock::now() - kInit).count();
}

void noteFrameShown() {
    Clock::time_point now = Clock::now();
    const double cpu = threadCpuSeconds();
    ++stats.shown;
    if (stats.shown == 1) {
        stats.firstShown = secondsSinceProcessStart();
        noteFrameStep("show");
        stats.first = {1, scene, stats.firstShown, cpu, longestSteps(5)};
    }
    if (gapOpen) {
        double gap = std::chrono::duration<double>(now - lastShown).count();
        noteFrameStep("show");
        const double busy = cpu - lastShownCpu;
        bool slow = gap > 0.05 && ++stats.over50ms <= kSlowKept;
        bool overBudget = busy > 0.033 && ++stats.overBudgetCpu <= kSlowKept;
        if (slow || overBudget || gap > stats.longest.seconds || busy > stats.busiest.cpuSeconds) {
            FrameGap g{stats.shown, scene, gap, busy, longestSteps()};
            if (gap > stats.longest.seconds) stats.longest = g;
            if (busy > stats.busiest.cpuSeconds) stats.busiest = g;
            if (overBudget) stats.busy.push_back(g);
            if (slow) stats.slow.push_back(std::move(g));
        }
    }
    gapOpen = true;
    lastShown = now;
    lastShownCpu = cpu;
    lastStep = now;
    steps.clear();
}

void recordFrameSteps(bool on) {
    if (on && !recording) lastStep = Clock::now();
    recording = on;
}

void noteFrameStep(const char* name) {
    if (!recording) return;
    Clock::time_point now = Clock::now();
    double took = std::chrono::duration<double>(now - lastStep).count();
    lastStep = now;
    // Every frame marks each step: the literal's own address finds it first.
    for (auto& [n, t] : steps)
        if (n == name) {
            t += took;
            return;
        }
    for (auto& [n, t] : steps)
        if (std::strcmp(n, name) == 0) {
            t += took;
            return;
        }
    steps.emplace_back(name, took);
}

void noteFrameScene(const std::string& name) {
    scene = name;
}

void noteWindowOpened() {
    gapOpen = false;
    if (stats.shown > 0) steps.clear(); // the first frame's record starts with the process
}

const FrameStats& frameStats() {
    return stats;
}

} // namespace eng
