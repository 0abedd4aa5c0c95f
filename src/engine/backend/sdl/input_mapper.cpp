/*
 * Reduces SDL's mouse, touch and key events to one pointer plus Back and Quit, with positions
 * converted to design coordinates. `owner_` carries the state between calls: a press takes the
 * pointer if it is free, and the matching release frees it. Events must therefore arrive in the
 * order SDL gave them.
 */
#include "engine/backend/sdl/input_mapper.h"

namespace eng::sdl {

namespace {

// Quit and Back are built here too, with an empty position.
InputEvent pointer(InputEvent::Type type, Vec2 design) {
    InputEvent ev;
    ev.type = type;
    ev.screen = design;
    return ev;
}

// SDL gives mouse positions in window points while the letterbox is in output pixels. With 2
// pixels per point, a click at (100, 50) becomes pixel (200, 100) before the letterbox is undone.
Vec2 mouseToDesign(const OutputGeometry& g, int x, int y) {
    return outputToDesign(g.box, {x * g.pixelsPerPoint.x, y * g.pixelsPerPoint.y});
}

// Finger positions are normalised to the window, so they scale by the output directly.
Vec2 fingerToDesign(const OutputGeometry& g, float x, float y) {
    return outputToDesign(g.box, {x * g.outputSize.x, y * g.outputSize.y});
}

} // namespace

void InputMapper::translate(const SDL_Event& e, const OutputGeometry& g,
                            std::vector<InputEvent>& out) {
    using T = InputEvent::Type;
    switch (e.type) {
    case SDL_QUIT:
        out.push_back(pointer(T::Quit, {}));
        break;
    case SDL_KEYDOWN:
        // Repeats are skipped so that holding the key gives one Back, not a stream of them.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
            out.push_back(pointer(T::Back, {}));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (owner_ != Owner::None) break;
        owner_ = Owner::Mouse;
        out.push_back(pointer(T::PointerDown, mouseToDesign(g, e.button.x, e.button.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        // A button pressed while a finger held the pointer never owned it, so its release is
        // dropped and no PointerUp comes without its PointerDown.
        if (owner_ != Owner::Mouse) break;
        owner_ = Owner::None;
        out.push_back(pointer(T::PointerUp, mouseToDesign(g, e.button.x, e.button.y)));
        break;
    case SDL_MOUSEMOTION:
        // Hover moves are passed on too; only a finger holding the pointer silences the mouse.
        if (e.motion.which == SDL_TOUCH_MOUSEID || owner_ == Owner::Finger) break;
        out.push_back(pointer(T::PointerMove, mouseToDesign(g, e.motion.x, e.motion.y)));
        break;
    case SDL_FINGERDOWN:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || owner_ != Owner::None) break;
        owner_ = Owner::Finger;
        touch_ = e.tfinger.touchId;
        finger_ = e.tfinger.fingerId;
        out.push_back(pointer(T::PointerDown, fingerToDesign(g, e.tfinger.x, e.tfinger.y)));
        break;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger ids are told apart per touch device, so both ids must match. A second finger
        // stays ignored even after the first lifts, until it touches down again.
        bool mine =
            owner_ == Owner::Finger && e.tfinger.touchId == touch_ && e.tfinger.fingerId == finger_;
        if (!mine) break;
        Vec2 p = fingerToDesign(g, e.tfinger.x, e.tfinger.y);
        if (e.type == SDL_FINGERUP) {
            owner_ = Owner::None;
            out.push_back(pointer(T::PointerUp, p));
        } else {
            out.push_back(pointer(T::PointerMove, p));
        }
        break;
    }
    default:
        break;
    }
}

} // namespace eng::sdl
