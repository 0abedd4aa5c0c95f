#pragma once
// SDL events to the engine's single pointer, Back and Quit.
#include <SDL.h>

#include <vector>

#include "eng/core/input_event.h"
#include "eng/core/letterbox.h"

namespace eng::sdl {

/// How window coordinates relate to the drawn frame.
struct OutputGeometry {
    Letterbox box;              ///< the frame inside the output
    Vec2 outputSize{1280, 720}; ///< renderer output in pixels
    Vec2 pixelsPerPoint{1, 1};  ///< output pixels per window point (above 1 on high-DPI)
};

/// Turns mouse and touch into one pointer: the first finger (or the left mouse button) owns it
/// until it lifts, later fingers are ignored meanwhile, and SDL's synthetic mouse-from-touch and
/// touch-from-mouse events are dropped so a tap never counts twice.
class InputMapper {
  public:
    /// Appends the engine events `e` stands for (none for unrelated events).
    void translate(const SDL_Event& e, const OutputGeometry& g, std::vector<InputEvent>& out);
    /// True while a finger or the mouse button holds the pointer.
    bool pointerHeld() const { return owner_ != Owner::None; }

  private:
    enum class Owner { None, Mouse, Finger };
    Owner owner_ = Owner::None;
    SDL_TouchID touch_ = 0;
    SDL_FingerID finger_ = 0;
};

} // namespace eng::sdl
