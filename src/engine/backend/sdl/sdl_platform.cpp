// The platform of every program built with the backends: SDL for the clock, file reads (which
// also read the APK's assets on Android), the per-user folder, links and picture decoding.
#include <SDL.h>
#include <SDL_image.h>

#include "eng/core/platform.h"

namespace eng {

namespace {

// Reads the whole stream into `out`; SDL_RWsize is -1 for some Android streams, so it reads in
// chunks until the end rather than trusting the size.
template <class Buffer> bool readAll(const std::string& path, Buffer& out, std::string& err) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        err = SDL_GetError();
        return false;
    }
    Sint64 size = SDL_RWsize(rw);
    if (size > 0) out.reserve(static_cast<size_t>(size));
    char chunk[16384];
    for (;;) {
        size_t n = SDL_RWread(rw, chunk, 1, sizeof chunk);
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    SDL_RWclose(rw);
    return true;
}

class SdlPlatform final : public Platform {
  public:
    double seconds() override {
        static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        return static_cast<double>(SDL_GetPerformanceCounter()) / freq;
    }
    bool readFile(const std::string& path, std::string& out, std::string& err) override {
        return readAll(path, out, err);
    }
    bool readFile(const std::string& path, std::vector<std::uint8_t>& out,
                  std::string& err) override {
        return readAll(path, out, err);
    }
    bool fileExists(const std::string& path) override {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (!rw) return false;
        SDL_RWclose(rw);
        return true;
    }
    std::string userFolder(const std::string& org, const std::string& app,
                           std::string& err) override {
        std::string dir;
        if (char* p = SDL_GetPrefPath(org.c_str(), app.c_str())) {
            dir = p;
            SDL_free(p);
        } else {
            err = SDL_GetError();
        }
        return dir;
    }
    std::string executableFolder(std::string& err) override {
        std::string dir;
        if (char* p = SDL_GetBasePath()) {
            dir = p;
            SDL_free(p);
        } else {
            err = SDL_GetError();
        }
        return dir;
    }
    bool openLink(const std::string& url, std::string& err) override {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        err = SDL_GetError();
        return false;
    }
    bool decodeImage(std::span<const unsigned char> bytes, int& width, int& height,
                     std::string& err) override {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (!rw) {
            err = SDL_GetError();
            return false;
        }
        SDL_Surface* s = IMG_Load_RW(rw, 1);
        if (!s) {
            err = std::string("cannot decode the picture: ") + IMG_GetError();
            return false;
        }
        width = s->w;
        height = s->h;
        SDL_FreeSurface(s);
        return true;
    }
    Machine machine() override {
        return {SDL_GetSystemRAM(), SDL_GetCPUCount(), SDL_GetPlatform()};
    }
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
    // The phone's settings, or the browser's navigator.languages.
    std::vector<std::string> preferredLanguages() override {
        std::vector<std::string> out;
        if (SDL_Locale* list = SDL_GetPreferredLocales()) {
            for (SDL_Locale* l = list; l->language; ++l)
                out.push_back(std::string(l->language) +
                              (l->country ? std::string("_") + l->country : ""));
            SDL_free(list);
        }
        return out;
    }
#endif
};

SdlPlatform sdlPlatform;
const bool installed = (setPlatform(&sdlPlatform), true);

} // namespace

} // namespace eng
