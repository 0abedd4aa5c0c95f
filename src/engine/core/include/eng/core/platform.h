#pragma once
// What the core asks of the system it runs on: a clock, file reads, the per-user folder, the
// program's folder, opening a link, checking a picture and what the machine is. The backend layer
// installs the one implementation of the process (SDL's, which reads from the APK on Android); the
// core and the services reach the system only through it.
#include "eng/core/result.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

class Platform {
  public:
    virtual ~Platform() = default;
    /// Seconds on a steady clock (differences only).
    virtual double seconds() = 0;
    /// The whole file at `path`, or why it cannot be opened.
    virtual Result<std::string> readText(const std::string& path) = 0;
    virtual Result<std::vector<std::uint8_t>> readBytes(const std::string& path) = 0;
    /// True when the file at `path` can be opened for reading.
    virtual bool fileExists(const std::string& path) = 0;
    /// The per-user data folder of an app, ending in a separator, or why there is none.
    virtual Result<std::string> userFolder(const std::string& org, const std::string& app) = 0;
    /// The folder of the running program, ending in a separator, or why it is unknown.
    virtual Result<std::string> executableFolder() = 0;
    /// Hands a link to the system's browser or store.
    virtual Result<> openLink(const std::string& url) = 0;
    struct ImageSize {
        int width = 0, height = 0;
    };
    /// Decodes PNG or JPEG bytes whole; their size in pixels.
    virtual Result<ImageSize> decodeImage(std::span<const unsigned char> bytes) = 0;

    struct Machine {
        int memoryMB = 0;
        int processors = 0;
        std::string system; ///< the operating system's family ("Linux", "Android", ...)
    };
    virtual Machine machine() = 0;

    /// The languages the user prefers, best first, as locale names or language tags
    /// ("de_DE.UTF-8", "pt-BR"); empty when the system names none. By default the desktop's
    /// LANGUAGE, LC_ALL, LC_MESSAGES and LANG; a phone's or a browser's platform gives its own.
    virtual std::vector<std::string> preferredLanguages();
};

/// The languages the environment prefers, as gettext reads them: LANGUAGE's list, then the
/// first set of LC_ALL, LC_MESSAGES and LANG. `lookup` is getenv's shape (null: unset).
std::vector<std::string> languagesFromEnvironment(const char* (*lookup)(const char*));

/// The process's platform; throws std::logic_error when no backend layer installed one.
Platform& platform();
/// Installs the process's platform (the backend layer does, before main); it is not owned.
void setPlatform(Platform* platform);

} // namespace eng
