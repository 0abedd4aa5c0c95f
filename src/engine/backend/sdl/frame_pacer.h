#pragma once
// Holds a window drawn without vsync to the display's rate: waits out what is left of each
// frame's slot, and starts afresh after a late frame rather than rushing to catch up.
#include <cstdint>

namespace eng::sdl {

class FramePacer {
  public:
    /// `hz` frames per second (60 when the display does not say).
    explicit FramePacer(int hz = 60) { setRate(hz); }
    void setRate(int hz);
    /// Seconds to wait at `now` (seconds, any origin) before the frame may be shown; the caller
    /// waits, then calls shown().
    double wait(double now) const;
    /// The frame was shown at `now`.
    void shown(double now);

  private:
    double period_ = 1.0 / 60;
    double next_ = -1; ///< when the next frame is due; < 0 before the first
};

} // namespace eng::sdl
