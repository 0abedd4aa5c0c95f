// The platform of every program built with the backends: SDL for the clock, file reads (which
// also read the APK's assets on Android), the per-user folder, links and picture decoding.
#include <SDL.h>
#include <SDL_image.h>

#include "eng/core/platform.h"

namespace eng {

namespace {

// Reads the whole stream; SDL_RWsize is -1 for some Android streams, so it reads in chunks until
// the end rather than trusting the size.
template <class Buffer> Result<Buffer> readAll(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return fail(SDL_GetError());
    Buffer out;
    Sint64 size = SDL_RWsize(rw);
    if (size > 0) out.reserve(static_cast<size_t>(size));
    char chunk[16384];
    for (;;) {
        size_t n = SDL_RWread(rw, chunk, 1, sizeof chunk);
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    SDL_RWclose(rw);
    return out;
}

// A folder SDL hands out (freed here), or SDL's reason for none.
Result<std::string> sdlFolder(char* p) {
    if (!p) return fail(SDL_GetError());
    std::string dir = p;
    SDL_free(p);
    return dir;
}

class SdlPlatform final : public Platform {
  public:
    double seconds() override {
        static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        return static_cast<double>(SDL_GetPerformanceCounter()) / freq;
    }
    Result<std::string> readText(const std::string& path) override {
        return readAll<std::string>(path);
    }
    Result<std::vector<std::uint8_t>> readBytes(const std::string& path) override {
        return readAll<std::vector<std::uint8_t>>(path);
    }
    bool fileExists(const std::string& path) override {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (!rw) return false;
        SDL_RWclose(rw);
        return true;
    }
    Result<std::string> userFolder(const std::string& org, const std::string& app) override {
        return sdlFolder(SDL_GetPrefPath(org.c_str(), app.c_str()));
    }
    Result<std::string> executableFolder() override { return sdlFolder(SDL_GetBasePath()); }
    Result<> openLink(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) == 0) return {};
        return fail(SDL_GetError());
    }
    Result<ImageSize> decodeImage(std::span<const unsigned char> bytes) override {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (!rw) return fail(SDL_GetError());
        SDL_Surface* s = IMG_Load_RW(rw, 1);
        if (!s) return fail(std::string("cannot decode the picture: ") + IMG_GetError());
        ImageSize size{s->w, s->h};
        SDL_FreeSurface(s);
        return size;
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
