/*
 * Maps engine log types to SDL priorities and installs a console sink that forwards to SDL's log,
 * removed again on destruction.
 */
#include "engine/backend/sdl/log_route.h"

#include <SDL.h>

namespace eng::sdl {

int sdlPriority(LogType type) {
    switch (type) {
    case LogType::Log:
        return SDL_LOG_PRIORITY_INFO;
    case LogType::Warning:
        return SDL_LOG_PRIORITY_WARN;
    case LogType::Error:
    case LogType::Exception:
        return SDL_LOG_PRIORITY_ERROR;
    case LogType::Assert:
        return SDL_LOG_PRIORITY_CRITICAL;
    }
    return SDL_LOG_PRIORITY_INFO;
}

LogRoute::LogRoute() {
    log::setConsole([](LogType type, const std::string& text) {
        // The text goes in as an argument to "%s", so percent signs in it are not read as formats.
        SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION,
                       static_cast<SDL_LogPriority>(sdlPriority(type)), "%s", text.c_str());
    });
}

LogRoute::~LogRoute() {
    log::setConsole({});
}

} // namespace eng::sdl
