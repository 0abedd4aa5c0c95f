#pragma once
// Frame timing as the game sees it.
#include <cstdint>

namespace eng {

struct Time {
    double time = 0;     ///< game time since start, scaled
    double realtime = 0; ///< real time since start (simulated headless)
    float deltaTime = 0; ///< game seconds of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    uint64_t frameCount = 0;
};

} // namespace eng
