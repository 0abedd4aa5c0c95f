#include "platform/frame_stats.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__linux__)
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

const Clock::time_point kInit = Clock::now();
const double kAgeAtInit = ageAtStaticInit();

constexpr uint64_t kSlowKept = 12;
FrameStats stats;
Clock::time_point lastShown;
bool gapOpen = false; // a frame was shown since the current window opened

} // namespace

double secondsSinceProcessStart() {
    return kAgeAtInit + std::chrono::duration<double>(Clock::now() - kInit).count();
}

void noteFrameShown() {
    Clock::time_point now = Clock::now();
    ++stats.shown;
    if (stats.shown == 1) stats.firstShown = secondsSinceProcessStart();
    if (gapOpen) {
        double gap = std::chrono::duration<double>(now - lastShown).count();
        if (gap > 0.05 && ++stats.over50ms <= kSlowKept) stats.slow.emplace_back(stats.shown, gap);
        if (gap > stats.longest) {
            stats.longest = gap;
            stats.longestAt = stats.shown;
        }
    }
    gapOpen = true;
    lastShown = now;
}

void noteWindowOpened() {
    gapOpen = false;
}

const FrameStats& frameStats() {
    return stats;
}

} // namespace eng
