#include "engine/backend/sdl/frame_pacer.h"

#include <algorithm>

namespace eng::sdl {

void FramePacer::setRate(int hz) {
    period_ = 1.0 / (hz > 0 ? hz : 60);
}

double FramePacer::wait(double now) const {
    return next_ < 0 ? 0 : std::max(0.0, next_ - now);
}

void FramePacer::shown(double now) {
    // Due times step by whole periods so the rate holds; a frame later than a whole period
    // restarts the rhythm instead of owing frames.
    next_ = next_ < 0 || now - next_ > period_ ? now + period_ : next_ + period_;
}

} // namespace eng::sdl
