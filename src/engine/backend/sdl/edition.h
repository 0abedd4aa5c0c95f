#pragma once
// What the platform the backend is built for lets it do. A page is built without wasm threads
// (so it runs from any static host, with no cross-origin isolation headers), and the browser
// paces its frames itself: the window must never sleep there, as that would block the page.
namespace eng::sdl {

#if defined(__EMSCRIPTEN__)
inline constexpr bool kBrowserPacesFrames = true;
#if defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = true;
#else
inline constexpr bool kThreadsAvailable = false;
#endif
#else
inline constexpr bool kBrowserPacesFrames = false;
inline constexpr bool kThreadsAvailable = true;
#endif

} // namespace eng::sdl
