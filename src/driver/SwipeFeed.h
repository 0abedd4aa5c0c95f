#pragma once
// Scripted swipes reach the game the way the touch library's do: as swipes of the frame, seen
// by the swipe listeners. A frame clears its swipes before it polls the backend, so the driver
// wraps the backend and hands its queued swipes over during that poll.
#include <memory>
#include <vector>

#include "eng/core/backend.h"
#include "eng/core/input.h"

namespace driver {

/// Swipes waiting for the next frame.
struct SwipeQueue {
    std::vector<eng::Swipe> pending;
};

/// Wraps `inner`, forwarding everything, and feeds `queue` into the input of each frame.
std::unique_ptr<eng::Backend> withSwipeFeed(std::unique_ptr<eng::Backend> inner,
                                            std::shared_ptr<SwipeQueue> queue);

} // namespace driver
