/*
 * Passes hand-built SDL events through an InputMapper and checks the InputEvents that come out,
 * with positions in the 1280×720 design space, y up. The mapper remembers who holds the pointer
 * from one event to the next, so the order within a list matters and each test starts with a new
 * mapper.
 */
#include "engine/backend/sdl/input_mapper.h"

#include <gtest/gtest.h>

namespace eng::sdl {
namespace {

using T = InputEvent::Type;

// A 960×540-point window drawn at 1920×1080 pixels (high-DPI), frame filling it.
OutputGeometry hiDpi() {
    OutputGeometry g;
    g.outputSize = {1920, 1080};
    g.pixelsPerPoint = {2, 2};
    // The box fits at 1.5 pixels per design unit, so one window point is 2 / 1.5 design units.
    g.box = fitLetterbox(1920, 1080, {1280, 720});
    return g;
}

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from its top-left, not in points as for
// the mouse. The default touch id only has to differ from SDL_MOUSE_TOUCHID.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// A dropped event appends nothing, so the size of the result shows how many events got through.
std::vector<InputEvent> feed(InputMapper& m, const OutputGeometry& g,
                             std::initializer_list<SDL_Event> events) {
    std::vector<InputEvent> out;
    for (const SDL_Event& e : events)
        m.translate(e, g, out);
    return out;
}

TEST(InputMapper, MouseMapsWindowPointsToDesignPixels) {
    InputMapper m;
    // The press at (480, 270) points is pixel (960, 540), or (640, 360) from the design's
    // top-left; flipping y gives 720 - 360 = 360.
    auto out = feed(m, hiDpi(),
                    {mouseButton(SDL_MOUSEBUTTONDOWN, 480, 270), mouseMotion(0, 0),
                     mouseButton(SDL_MOUSEBUTTONUP, 960, 540)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, T::PointerDown);
    EXPECT_EQ(out[0].screen, Vec2(640, 360));
    EXPECT_EQ(out[1].type, T::PointerMove);
    EXPECT_EQ(out[1].screen, Vec2(0, 720)); // top-left of the window is design top-left
    EXPECT_EQ(out[2].type, T::PointerUp);
    EXPECT_EQ(out[2].screen, Vec2(1280, 0));
}

TEST(InputMapper, LetterboxBarsAreUndone) {
    OutputGeometry g;
    g.outputSize = {1000, 1000};
    g.box = fitLetterbox(1000, 1000, {1280, 720}); // bars of 218.75 px above and below
    InputMapper m;
    // 0.21875 of 1000 px is 218.75, just where the top bar ends, so y is the design's top edge,
    // 720. Across, 500 px / 0.78125 = 640.
    auto out = feed(m, g, {finger(SDL_FINGERDOWN, 1, 0.5f, 0.21875f)});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FLOAT_EQ(out[0].screen.x, 640);
    EXPECT_FLOAT_EQ(out[0].screen.y, 720);
}

TEST(InputMapper, SyntheticAndOtherButtonEventsAreDropped) {
    InputMapper m;
    // SDL_TOUCH_MOUSEID marks mouse events SDL makes from touches, and SDL_MOUSE_TOUCHID the
    // reverse; letting them through would report one press twice.
    auto out = feed(m, hiDpi(),
                    {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                     mouseMotion(20, 20, SDL_TOUCH_MOUSEID),
                     mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
                     finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    EXPECT_TRUE(out.empty());
    // A dropped press must not claim the pointer either, or later real input would be shut out.
    EXPECT_FALSE(m.pointerHeld());
}

TEST(InputMapper, FirstFingerOwnsThePointerUntilItLifts) {
    InputMapper m;
    auto g = hiDpi();
    auto out = feed(m, g,
                    {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
                     finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f),   // ignored: finger 1 holds it
                     finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f), // ignored
                     mouseMotion(5, 5),                       // the mouse waits too
                     finger(SDL_FINGERMOTION, 1, 0.75f, 0.5f), finger(SDL_FINGERUP, 1, 0.75f, 0.5f),
                     finger(SDL_FINGERUP, 2, 0.2f, 0.2f), // was never the pointer
                     finger(SDL_FINGERDOWN, 3, 0.25f, 0.25f)});
    // Of eight events, finger 1's three and finger 3's press remain. Finger 2 is still down when
    // finger 1 lifts but does not inherit the pointer.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].type, T::PointerDown);
    EXPECT_EQ(out[0].screen, Vec2(640, 360));
    EXPECT_EQ(out[1].type, T::PointerMove);
    EXPECT_EQ(out[1].screen, Vec2(960, 360));
    EXPECT_EQ(out[2].type, T::PointerUp);
    EXPECT_EQ(out[3].type, T::PointerDown);
    // A quarter of the way down is 180 from the top, so y is 720 - 180 = 540.
    EXPECT_EQ(out[3].screen, Vec2(320, 540));
}

TEST(InputMapper, ButtonUpWithoutDownIsIgnored) {
    InputMapper m;
    auto out = feed(m, hiDpi(), {mouseButton(SDL_MOUSEBUTTONUP, 10, 10)});
    EXPECT_TRUE(out.empty());
}

TEST(InputMapper, BackKeysAndQuit) {
    InputMapper m;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Escape and the Android back key both give Back; the auto-repeated Escape is dropped, so
    // holding the key goes back only once.
    auto out =
        feed(m, hiDpi(),
             {key(SDLK_ESCAPE), key(SDLK_AC_BACK), key(SDLK_ESCAPE, true), key(SDLK_a), quit});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, T::Back);
    EXPECT_EQ(out[1].type, T::Back);
    EXPECT_EQ(out[2].type, T::Quit);
}

} // namespace
} // namespace eng::sdl
