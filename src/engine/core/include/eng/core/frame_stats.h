#pragma once
// What a window's frames cost as the player sees them: when the first frame was shown and the
// longest time between two shown frames (a scene load included). Kept for the whole process,
// across engines; the window backend notes each frame it shows.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace eng {

/// One gap between two frames shown.
struct FrameGap {
    uint64_t frame = 0; ///< the shown frame (counted from 1) that ended the gap
    std::string scene;  ///< the scene shown
    double seconds = 0;
    /// Processor time the main thread spent in the gap: on a loaded machine the gap also holds
    /// the time other processes ran, this only the game's own work.
    double cpuSeconds = 0;
    /// The steps of the gap that took longest, longest first, in seconds.
    std::vector<std::pair<const char*, double>> steps;
};

struct FrameStats {
    double firstShown = -1;     ///< seconds from process start to the first frame shown; -1: none
    FrameGap first;             ///< the wait for the first frame, from process start
    FrameGap longest;           ///< the longest gap between two frames shown
    FrameGap busiest;           ///< the gap with the most processor time
    uint64_t shown = 0;         ///< frames shown
    uint64_t over50ms = 0;      ///< gaps longer than 50 ms (a player sees them as a freeze)
    std::vector<FrameGap> slow; ///< the first few of those gaps
    uint64_t overBudgetCpu = 0; ///< gaps whose processor time alone passed 33 ms (under 30 fps)
    std::vector<FrameGap> busy; ///< the first few of those gaps
};

/// Called by a backend right after a frame reached the screen.
void noteFrameShown();
/// Ends one named step of a frame (`name` is a literal): the record of a long gap says which
/// steps took its time. Costs a clock read.
void noteFrameStep(const char* name);
/// Steps are recorded from process start; an engine without a window turns that off, since
/// nothing reads them and a clock read is not free on every machine.
void recordFrameSteps(bool on);
/// Names the scene now shown, for the record of long gaps.
void noteFrameScene(const std::string& name);
/// Called when a window opens: the time before its first frame is no gap between frames.
void noteWindowOpened();
/// The process's frame record so far.
const FrameStats& frameStats();
/// Seconds since the process started (since the kernel created it, where the system says).
double secondsSinceProcessStart();

} // namespace eng
