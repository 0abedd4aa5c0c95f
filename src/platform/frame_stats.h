#pragma once
// What a window's frames cost as the player sees them: when the first frame was shown and the
// longest time between two shown frames (a scene load included). Kept for the whole process,
// across engines; the window backend notes each frame it shows.
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

struct FrameStats {
    double firstShown = -1; ///< seconds from process start to the first frame shown; -1: none
    double longest = 0;     ///< seconds, the longest gap between two frames shown
    uint64_t longestAt = 0; ///< the shown frame (counted from 1) that ended that gap
    uint64_t shown = 0;     ///< frames shown
    uint64_t over50ms = 0;  ///< gaps longer than 50 ms (a player sees them as a freeze)
    /// The first few of those: the shown frame that ended the gap, and the gap in seconds.
    std::vector<std::pair<uint64_t, double>> slow;
};

/// Called by a backend right after a frame reached the screen.
void noteFrameShown();
/// Called when a window opens: the time before its first frame is no gap between frames.
void noteWindowOpened();
/// The process's frame record so far.
const FrameStats& frameStats();
/// Seconds since the process started (since the kernel created it, where the system says).
double secondsSinceProcessStart();

} // namespace eng
