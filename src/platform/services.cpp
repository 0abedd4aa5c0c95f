#include "platform/services.h"

#include <SDL.h>
#include <thread>

#include "platform/log.h"
#include "platform/overlay.h"

namespace eng {

void Services::openUrl(const std::string& url) {
    urls.push_back(url);
    log::info("SERVICES: open link " + url);
    // Only links the game builds from its configuration reach here; refuse anything that is
    // not a web link so a bad setting cannot launch a local program.
    if (!liveOpener) return;
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0 &&
        url.rfind("market://", 0) != 0) {
        log::warning("SERVICES: not opening '" + url + "': not a web link");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0)
        log::warning(std::string("SERVICES: cannot open link: ") + SDL_GetError());
}

void Services::toast(const std::string& text) {
    toasts.push_back(text);
    log::info("SERVICES: toast " + text);
    if (overlay) overlay->toast(text);
}

void Services::share(const std::string& text, const std::string& imagePath,
                     const std::string& subject) {
    shares.push_back(text + (imagePath.empty() ? "" : " [" + imagePath + "]"));
    log::info("SERVICES: share " + (subject.empty() ? "" : subject + ": ") + text);
    if (!imagePath.empty()) toast("Saved to " + imagePath);
}

DeviceInfo Services::device() const {
    DeviceInfo d;
    d.os = SDL_GetPlatform();
    d.model = d.os + " desktop";
    d.name = "Lathervale device";
    d.kind = "Desktop";
    d.memoryMB = SDL_GetSystemRAM();
    d.processors = SDL_GetCPUCount();
    d.graphics = "SDL2";
    return d;
}

} // namespace eng
