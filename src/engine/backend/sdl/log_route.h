#pragma once
// Sends the engine log's console lines through SDL's log for as long as it lives: Android's
// logcat gets them, and desktop SDL writes them to stderr as before.
#include "eng/core/log.h"

namespace eng::sdl {

/// SDL's priority for an entry of the engine log.
int sdlPriority(LogType type);

class LogRoute {
  public:
    LogRoute();
    ~LogRoute();
    LogRoute(const LogRoute&) = delete;
    LogRoute& operator=(const LogRoute&) = delete;
};

} // namespace eng::sdl
