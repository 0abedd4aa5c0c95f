/*
 * Holds the one installed platform backend and derives the preferred languages from environment
 * variables. A backend must be passed to setPlatform before platform() is called, or that call
 * throws. The variable lookup is a parameter, so the parsing does not depend on the real
 * environment.
 */
#include "eng/core/platform.h"

#include <cstdlib>
#include <stdexcept>

namespace eng {

namespace {
// Constant-initialised, so a backend may install itself from a static initialiser.
constinit Platform* installed = nullptr;
} // namespace

Platform& platform() {
    if (!installed) throw std::logic_error("no platform installed (link a backend)");
    return *installed;
}

// Stores the pointer without taking ownership, so the backend must outlive its use. Null
// uninstalls it.
void setPlatform(Platform* p) {
    installed = p;
}

std::vector<std::string> Platform::preferredLanguages() {
    return languagesFromEnvironment([](const char* name) -> const char* {
        return std::getenv(name); // NOLINT(concurrency-mt-unsafe): read on the main thread only
    });
}

std::vector<std::string> languagesFromEnvironment(const char* (*lookup)(const char*)) {
    std::vector<std::string> out;
    auto set = [&](const char* name) -> std::string {
        const char* v = lookup(name);
        return v ? std::string(v) : std::string();
    };
    std::string list = set("LANGUAGE");
    // Splits at colons and skips empty parts: "fr::en" gives fr, then en.
    for (std::size_t at = 0; at <= list.size() && !list.empty();) {
        std::size_t end = list.find(':', at);
        if (end == std::string::npos) end = list.size();
        if (end > at) out.push_back(list.substr(at, end - at));
        at = end + 1;
    }
    // Only the first of these that is set and not empty is added, after the LANGUAGE entries.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (std::string v = set(name); !v.empty()) {
            out.push_back(v);
            break;
        }
    return out;
}

} // namespace eng
