#pragma once
// What the core asks of the system it runs on: a clock, file reads, the per-user folder, the
// program's folder, opening a link, checking a picture and what the machine is. The backend layer
// installs the one implementation of the process (SDL's, which reads from the APK on Android); the
// core and the services reach the system only through it.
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
    /// The whole file at `path`; false with `err` naming the reason when it cannot be opened.
    virtual bool readFile(const std::string& path, std::string& out, std::string& err) = 0;
    virtual bool readFile(const std::string& path, std::vector<std::uint8_t>& out,
                          std::string& err) = 0;
    /// True when the file at `path` can be opened for reading.
    virtual bool fileExists(const std::string& path) = 0;
    /// The per-user data folder of an app, ending in a separator; empty with `err` set if
    /// unavailable.
    virtual std::string userFolder(const std::string& org, const std::string& app,
                                   std::string& err) = 0;
    /// The folder of the running program, ending in a separator; empty with `err` set if
    /// unknown.
    virtual std::string executableFolder(std::string& err) = 0;
    /// Hands a link to the system's browser or store; false with `err` on failure.
    virtual bool openLink(const std::string& url, std::string& err) = 0;
    /// Decodes PNG or JPEG bytes whole; their size in pixels, or false with `err`.
    virtual bool decodeImage(std::span<const unsigned char> bytes, int& width, int& height,
                             std::string& err) = 0;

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
